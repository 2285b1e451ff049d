/*
 * Turns typed values into bytes appended to out_. Value writes a one-byte tag and hands the rest
 * to Payload, which picks the encoding by the stored type and comes back to Array or Map for
 * nested containers. Array also calls Payload directly when one tag stands for a whole run. Only
 * tags and lengths mark the fields, so a reader has to take them in the order they are written
 * here.
 */
#include "engine/net/WireWriter.h"

#include <bit>

namespace engine::net {

void WireWriter::F32(float v) { Fixed(std::bit_cast<std::uint32_t>(v)); }
void WireWriter::F64(double v) { Fixed(std::bit_cast<std::uint64_t>(v)); }

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 goes out as 0xAC
// 0x02. The do-while makes zero take one byte rather than none.
void WireWriter::Varint(std::uint64_t v) {
    do {
        std::uint8_t byte = v & 0x7f;
        v >>= 7;
        if (v) byte |= 0x80;
        out_.push_back(byte);
    } while (v);
}

void WireWriter::Text(std::string_view text) {
    Length(text.size());
    out_.insert(out_.end(), text.begin(), text.end());
}

void WireWriter::Vec3(const Vector3& v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
}

void WireWriter::Quat(const Quaternion& q) {
    F32(q.x);
    F32(q.y);
    F32(q.z);
    F32(q.w);
}

void WireWriter::Array(const PropertyArray& values) {
    // The length counts values, not runs. Three int32 values and a string write 4, the run tag, 3,
    // the three payloads, then the string with its own tag.
    Length(values.size());
    for (std::size_t i = 0; i < values.size();) {
        const std::size_t tag = values[i].storage().index();
        std::size_t end = i + 1;
        if (Runnable(tag))
            while (end < values.size() && values[end].storage().index() == tag) ++end;
        if (end - i < kMinRun) {
            Value(values[i++]);
            continue;
        }
        U8(static_cast<std::uint8_t>(kRunFlag | tag));
        Length(end - i);
        for (; i < end; ++i) Payload(values[i]);
    }
}

void WireWriter::Map(const PropertyMap& map) {
    Length(map.size());
    for (const auto& [key, v] : map) {
        Text(key);
        Value(v);
    }
}

void WireWriter::Value(const PropertyValue& value) {
    U8(static_cast<std::uint8_t>(value.storage().index()));
    Payload(value);
}

void WireWriter::Payload(const PropertyValue& value) {
    std::visit([this](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
        } else if constexpr (std::is_same_v<V, bool>) Bool(v);
        else if constexpr (std::is_same_v<V, std::int8_t>) U8(static_cast<std::uint8_t>(v));
        else if constexpr (std::is_same_v<V, std::uint8_t>) U8(v);
        else if constexpr (std::is_same_v<V, std::int16_t>) I16(v);
        else if constexpr (std::is_same_v<V, std::int32_t>) I32(v);
        else if constexpr (std::is_same_v<V, std::int64_t>) I64(v);
        else if constexpr (std::is_same_v<V, float>) F32(v);
        else if constexpr (std::is_same_v<V, double>) F64(v);
        else if constexpr (std::is_same_v<V, std::string>) Text(v);
        else if constexpr (std::is_same_v<V, ByteArray>) {
            Length(v.size());
            out_.insert(out_.end(), v.begin(), v.end());
        } else if constexpr (std::is_same_v<V, Vector3>) Vec3(v);
        else if constexpr (std::is_same_v<V, Quaternion>) Quat(v);
        else if constexpr (std::is_same_v<V, PropertyArray>) Array(v);
        else if constexpr (std::is_same_v<V, PropertyMap>) Map(v);
        else static_assert(sizeof(V) == 0, "every alternative of PropertyValue needs an encoding");
    }, value.storage());
}

}  // namespace engine::net
