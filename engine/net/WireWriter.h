#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/PropertyValue.h"

namespace engine::net {

// Appends values to a byte buffer in the service's wire format: 32- and 64-bit integers as LEB128 varints
// (signed ones zigzagged, so that the small ids and counts that make up most traffic take a byte or two),
// other numbers little-endian fixed-width, LEB128 lengths, typed property values with a one-byte tag (the
// index of PropertyValue's alternative). In an array, a run of three or more values of one scalar type
// carries its tag once (kRunFlag | tag, then the run's length), so a homogeneous record such as the pawn's
// costs its payload and a few bytes. The buffer is the caller's, so a hot path can reuse one.
class WireWriter {
public:
    static constexpr std::uint8_t kRunFlag = 0x80;
    static constexpr std::size_t kMinRun = 3;   // a run of two costs what two tags do

    explicit WireWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void U8(std::uint8_t v) { out_.push_back(v); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void U16(std::uint16_t v) { Fixed(v); }
    void I16(std::int16_t v) { Fixed(static_cast<std::uint16_t>(v)); }
    void U32(std::uint32_t v) { Varint(v); }
    void U64(std::uint64_t v) { Varint(v); }
    void I32(std::int32_t v) { Varint(ZigZag(v)); }
    void I64(std::int64_t v) { Varint(ZigZag(v)); }
    void F32(float v);
    void F64(double v);
    void Length(std::size_t n) { Varint(n); }
    void Text(std::string_view text);
    void Vec3(const Vector3& v);
    void Quat(const Quaternion& q);
    void Value(const PropertyValue& value);
    void Array(const PropertyArray& values);
    void Map(const PropertyMap& map);

    // Whether values of this tag may travel as a run: every scalar with a payload.
    static bool Runnable(std::size_t tag) { return tag >= 1 && tag <= 12; }

private:
    static std::uint64_t ZigZag(std::int64_t v) {
        return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
    }
    void Varint(std::uint64_t v);
    void Payload(const PropertyValue& value);
    template <class U>
    void Fixed(U v) {
        for (std::size_t i = 0; i < sizeof(U); ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t>& out_;
};

}  // namespace engine::net
