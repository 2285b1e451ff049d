#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Reads the fields of a data asset from its file. An absent field keeps the value the member was
// initialised with (the editor's default); a field of the wrong type is an error naming file and field.
class AssetReader {
public:
    virtual ~AssetReader() = default;

    virtual bool Has(std::string_view field) const = 0;
    virtual const std::string& path() const = 0;

    template <class T>
    void Field(std::string_view field, T& value) {
        if (!Has(field)) return;
        if constexpr (std::is_same_v<T, bool>) {
            value = ReadBool(field);
        } else if constexpr (std::is_enum_v<T>) {
            value = static_cast<T>(ReadInt(field));
        } else if constexpr (std::is_integral_v<T>) {
            const std::int64_t v = ReadInt(field);
            if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                Fail(field, "is out of range");
            value = static_cast<T>(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            value = static_cast<T>(ReadDouble(field));
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = ReadString(field);
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            value = ReadOptionalString(field);
        } else if constexpr (std::is_same_v<T, Vector2>) {
            auto v = ReadFloats(field, 2);
            value = Vector2(v[0], v[1]);
        } else if constexpr (std::is_same_v<T, Vector3>) {
            auto v = ReadFloats(field, 3);
            value = Vector3(v[0], v[1], v[2]);
        } else if constexpr (std::is_same_v<T, Quaternion>) {
            auto v = ReadFloats(field, 3);   // stored as Euler angles in degrees
            value = Quaternion::Euler(v[0], v[1], v[2]);
        } else if constexpr (std::is_same_v<T, Color>) {
            value = ReadColor(field);
        } else {
            ReadList(field, value);
        }
    }

    // A list: each element read by `element` from a reader over that element.
    virtual void Each(std::string_view field, const std::function<void(AssetReader&)>& element) = 0;
    // A nested object.
    virtual void Nested(std::string_view field, const std::function<void(AssetReader&)>& read) = 0;

    [[noreturn]] virtual void Fail(std::string_view field, std::string_view problem) const = 0;

protected:
    virtual bool ReadBool(std::string_view field) = 0;
    virtual std::int64_t ReadInt(std::string_view field) = 0;
    virtual double ReadDouble(std::string_view field) = 0;
    virtual std::string ReadString(std::string_view field) = 0;
    virtual std::optional<std::string> ReadOptionalString(std::string_view field) = 0;
    virtual std::vector<float> ReadFloats(std::string_view field, std::size_t count) = 0;
    virtual Color ReadColor(std::string_view field) = 0;
    // The element of a list, read as the anonymous field "".
    template <class E>
    void ReadList(std::string_view field, std::vector<E>& out) {
        out.clear();
        Each(field, [&](AssetReader& r) {
            E e{};
            r.Field("", e);
            out.push_back(std::move(e));
        });
    }
};

}  // namespace engine
