#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/PropertyValue.h"

namespace engine::net {

// Appends values to a byte buffer in the service's wire format: little-endian fixed-width numbers,
// LEB128 lengths, typed property values with a one-byte tag (the index of PropertyValue's alternative).
// The buffer is the caller's, so a hot path can reuse one.
class WireWriter {
public:
    explicit WireWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void U8(std::uint8_t v) { out_.push_back(v); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void U16(std::uint16_t v) { Fixed(v); }
    void I16(std::int16_t v) { Fixed(static_cast<std::uint16_t>(v)); }
    void U32(std::uint32_t v) { Fixed(v); }
    void I32(std::int32_t v) { Fixed(static_cast<std::uint32_t>(v)); }
    void I64(std::int64_t v) { Fixed(static_cast<std::uint64_t>(v)); }
    void F32(float v);
    void F64(double v);
    void Length(std::size_t n);
    void Text(std::string_view text);
    void Vec3(const Vector3& v);
    void Quat(const Quaternion& q);
    void Value(const PropertyValue& value);
    void Array(const PropertyArray& values);
    void Map(const PropertyMap& map);

private:
    template <class U>
    void Fixed(U v) {
        for (std::size_t i = 0; i < sizeof(U); ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t>& out_;
};

}  // namespace engine::net
