#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/PropertyValue.h"

namespace engine::net {

// Reads the wire format of WireWriter from bytes a peer sent. Every read is bounds-checked against the
// buffer and the limits of WireLimits.h; the first failure makes the reader fail for good and every
// later read returns a zero value, so a decoder reads all its fields and checks ok() once at the end.
class WireReader {
public:
    explicit WireReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ == bytes_.size(); }
    void Fail() { ok_ = false; }

    std::uint8_t U8();
    bool Bool();
    std::uint16_t U16() { return Fixed<std::uint16_t>(); }
    std::int16_t I16() { return static_cast<std::int16_t>(Fixed<std::uint16_t>()); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Varint(0xffffffffu)); }
    std::uint64_t U64() { return Varint(~std::uint64_t{0}); }
    std::int32_t I32() { return static_cast<std::int32_t>(UnZigZag(Varint(0xffffffffu))); }
    std::int64_t I64() { return UnZigZag(Varint(~std::uint64_t{0})); }
    float F32();
    double F64();
    // A length prefix, failing above `limit`.
    std::size_t Length(std::size_t limit);
    std::string Text(std::size_t limit);
    // The next `n` bytes, as a view into the buffer (empty once the reader has failed).
    std::span<const std::uint8_t> Bytes(std::size_t n);
    Vector3 Vec3();
    Quaternion Quat();
    PropertyValue Value() { return ValueAt(0); }
    PropertyArray Array() { return ArrayAt(0); }
    PropertyMap Map() { return MapAt(0); }

private:
    static std::int64_t UnZigZag(std::uint64_t v) {
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    // A LEB128 number of at most ten bytes, failing above `limit`.
    std::uint64_t Varint(std::uint64_t limit);
    template <class U>
    U Fixed() {
        if (!Need(sizeof(U))) return 0;
        U v = 0;
        for (std::size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(static_cast<U>(bytes_[pos_ + i]) << (8 * i));
        pos_ += sizeof(U);
        return v;
    }
    bool Need(std::size_t n);
    bool CountValue();
    PropertyValue ValueAt(int depth);
    PropertyValue PayloadAt(std::uint8_t tag, int depth);
    PropertyArray ArrayAt(int depth);
    PropertyMap MapAt(int depth);

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::size_t values_ = 0;
    bool ok_ = true;
};

}  // namespace engine::net
