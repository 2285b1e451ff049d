/*
 * Reads typed asset fields from a JSON value and turns wrong types into an AssetError that names
 * the file and the full field path. Typed reads fetch the value through At, check its type and
 * either convert it or call Fail, which throws. Lists and nested objects are read by child readers
 * that carry a longer prefix, so errors deep in the data still show where they are. Readers refer
 * to the JSON without copying it, so the document must outlive them.
 */
#include "engine/core/JsonAssetReader.h"

#include <cmath>

#include "engine/core/Resources.h"

namespace engine {

// The empty field means the value itself and always counts as present. An explicit null counts as
// absent.
bool JsonAssetReader::Has(std::string_view field) const {
    if (field.empty()) return true;
    return value_.is_object() && value_.contains(field) && !value_.at(std::string(field)).is_null();
}

// The field must exist: at() throws the JSON library's own exception for a missing key, not an
// AssetError.
const nlohmann::json& JsonAssetReader::At(std::string_view field) const {
    if (field.empty()) return value_;
    return value_.at(std::string(field));
}

// With prefix "items[2]", field "speed" is reported as "items[2].speed", and the empty field as
// just "items[2]".
void JsonAssetReader::Fail(std::string_view field, std::string_view problem) const {
    std::string name = prefix_;
    if (!field.empty()) name += (name.empty() ? "" : ".") + std::string(field);
    throw AssetError(path_ + ": field \"" + name + "\" " + std::string(problem));
}

bool JsonAssetReader::ReadBool(std::string_view field) {
    const auto& v = At(field);
    if (!v.is_boolean()) Fail(field, "must be true or false");
    return v.get<bool>();
}

std::int64_t JsonAssetReader::ReadInt(std::string_view field) {
    const auto& v = At(field);
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Accepts 3.0 but refuses 3.5. The 9e15 limit lies just below 2^53, up to which a double
        // holds every whole number exactly.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15) return static_cast<std::int64_t>(d);
    }
    Fail(field, "must be a whole number");
}

double JsonAssetReader::ReadDouble(std::string_view field) {
    const auto& v = At(field);
    if (!v.is_number()) Fail(field, "must be a number");
    return v.get<double>();
}

std::string JsonAssetReader::ReadString(std::string_view field) {
    const auto& v = At(field);
    if (!v.is_string()) Fail(field, "must be a text");
    return v.get<std::string>();
}

std::optional<std::string> JsonAssetReader::ReadOptionalString(std::string_view field) {
    return ReadString(field);   // an absent or null field is "no text" and never reaches here
}

std::vector<float> JsonAssetReader::ReadFloats(std::string_view field, std::size_t count) {
    const auto& v = At(field);
    if (!v.is_array() || v.size() != count) Fail(field, "must be a list of " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (const auto& e : v) {
        if (!e.is_number()) Fail(field, "must be a list of numbers");
        out.push_back(e.get<float>());
    }
    return out;
}

Color JsonAssetReader::ReadColor(std::string_view field) {
    const auto& v = At(field);
    if (v.is_string()) {
        if (auto c = Color::FromHex(v.get<std::string>())) return *c;
        Fail(field, "must be a colour like \"#rrggbb\"");
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        auto f = ReadFloats(field, v.size());
        // Three numbers give an opaque colour, as alpha defaults to 1.
        return Color(f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.f);
    }
    Fail(field, "must be a colour like \"#rrggbb\" or [r, g, b, a]");
}

// An absent or null list makes no calls. The second element of "waves" gets the prefix "waves[1]",
// and its reader lives only for that one callback.
void JsonAssetReader::Each(std::string_view field, const std::function<void(AssetReader&)>& element) {
    if (!Has(field)) return;
    const auto& v = At(field);
    if (!v.is_array()) Fail(field, "must be a list");
    std::string base = prefix_.empty() ? std::string(field) : prefix_ + "." + std::string(field);
    for (std::size_t i = 0; i < v.size(); ++i) {
        JsonAssetReader r(v[i], path_, base + "[" + std::to_string(i) + "]");
        element(r);
    }
}

void JsonAssetReader::Nested(std::string_view field, const std::function<void(AssetReader&)>& read) {
    if (!Has(field)) return;
    const auto& v = At(field);
    if (!v.is_object()) Fail(field, "must be an object");
    std::string base = prefix_.empty() ? std::string(field) : prefix_ + "." + std::string(field);
    JsonAssetReader r(v, path_, base);
    read(r);
}

}  // namespace engine
