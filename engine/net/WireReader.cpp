/*
 * Decodes the wire format from a byte buffer by advancing one read position. The first failure
 * clears ok_, which is not set again here; later reads then consume nothing and give zero or empty
 * values, so a caller can read a whole message and check once at the end. Property values recurse:
 * ValueAt reads a tag, PayloadAt decodes what it stands for, and ArrayAt and MapAt come back for
 * their elements, with the depth and the total number of values bounded on the way.
 */
#include "engine/net/WireReader.h"

#include <bit>
#include <cmath>

#include "engine/net/WireLimits.h"
#include "engine/net/WireWriter.h"

namespace engine::net {

bool WireReader::Need(std::size_t n) {
    // pos_ never exceeds the size, so the subtraction cannot wrap, whereas pos_ + n could overflow
    // for a huge n.
    if (!ok_ || bytes_.size() - pos_ < n) {
        ok_ = false;
        return false;
    }
    return true;
}

std::uint8_t WireReader::U8() {
    if (!Need(1)) return 0;
    return bytes_[pos_++];
}

bool WireReader::Bool() {
    const std::uint8_t v = U8();
    if (v > 1) ok_ = false;
    return v == 1;
}

float WireReader::F32() { return std::bit_cast<float>(Fixed<std::uint32_t>()); }
double WireReader::F64() { return std::bit_cast<double>(Fixed<std::uint64_t>()); }

std::uint64_t WireReader::Varint(std::uint64_t limit) {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const std::uint8_t byte = U8();
        if (!ok_) return 0;
        const std::uint64_t bits = byte & 0x7f;
        // The tenth byte lands at shift 63, where only one bit of the result is left.
        if (shift == 63 && bits > 1) break;   // past 64 bits
        // Seven bits per byte, lowest first: 0xAC 0x02 gives 44 + (2 << 7) = 300.
        v |= bits << shift;
        if (!(byte & 0x80)) {
            if (v > limit) break;
            return v;
        }
    }
    ok_ = false;   // too long an encoding or above the limit
    return 0;
}

std::size_t WireReader::Length(std::size_t limit) {
    // Five bytes say more than any limit of the format; a longer prefix is malformed however it ends.
    const std::size_t start = pos_;
    const std::uint64_t v = Varint(limit);
    if (ok_ && pos_ - start > 5) ok_ = false;
    return ok_ ? static_cast<std::size_t>(v) : 0;
}

std::string WireReader::Text(std::size_t limit) {
    const std::size_t n = Length(limit);
    // After a failed Length n is 0, yet Need still fails because ok_ is already false.
    if (!Need(n)) return {};
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return text;
}

// The view points into the reader's buffer without copying, so it must not outlive those bytes.
std::span<const std::uint8_t> WireReader::Bytes(std::size_t n) {
    if (!Need(n)) return {};
    const auto view = bytes_.subspan(pos_, n);
    pos_ += n;
    return view;
}

Vector3 WireReader::Vec3() {
    Vector3 v;
    v.x = F32();
    v.y = F32();
    v.z = F32();
    return v;
}

Quaternion WireReader::Quat() {
    Quaternion q;
    q.x = F32();
    q.y = F32();
    q.z = F32();
    q.w = F32();
    return q;
}

bool WireReader::CountValue() {
    // The count runs across nested containers, which the per-container limit alone would let
    // multiply.
    if (++values_ > kMaxValuesPerMessage) ok_ = false;
    return ok_;
}

// Elements go straight to PayloadAt, which does not check the depth, so the check is made here; an
// empty array is still allowed at the deepest level.
PropertyArray WireReader::ArrayAt(int depth) {
    PropertyArray out;
    const std::size_t n = Length(kMaxContainerItems);
    // Every element takes at least one byte, so a count beyond the rest of the buffer is a lie.
    if (!ok_ || n > bytes_.size() - pos_ || (n > 0 && depth + 1 > kMaxValueDepth)) {
        ok_ = false;
        return out;
    }
    out.reserve(n);
    while (out.size() < n && ok_) {
        const std::uint8_t tag = U8();
        if (!(tag & WireWriter::kRunFlag)) {
            if (CountValue()) out.push_back(PayloadAt(tag, depth + 1));
            continue;
        }
        // A run: one tag for `count` values of a scalar type, each at least one byte long.
        const std::uint8_t runTag = tag & ~WireWriter::kRunFlag;
        // The limit is what the array still lacks: with n = 5 and 2 values read, a run of 4 fails.
        const std::size_t count = Length(n - out.size());
        if (!ok_ || count == 0 || !WireWriter::Runnable(runTag)) {
            ok_ = false;
            break;
        }
        for (std::size_t i = 0; i < count && ok_; ++i) {
            if (!CountValue()) break;
            out.push_back(PayloadAt(runTag, depth + 1));
        }
    }
    if (!ok_) out.clear();
    return out;
}

PropertyMap WireReader::MapAt(int depth) {
    PropertyMap out;
    const std::size_t n = Length(kMaxContainerItems);
    if (!ok_ || n > bytes_.size() - pos_) {
        ok_ = false;
        return out;
    }
    for (std::size_t i = 0; i < n && ok_; ++i) {
        std::string key = Text(kMaxTextBytes);
        PropertyValue v = ValueAt(depth + 1);
        if (!ok_) break;
        if (!out.emplace(std::move(key), std::move(v)).second) ok_ = false;   // a key twice is malformed
    }
    return out;
}

PropertyValue WireReader::ValueAt(int depth) {
    if (depth > kMaxValueDepth || !CountValue()) {
        ok_ = false;
        return {};
    }
    return PayloadAt(U8(), depth);
}

PropertyValue WireReader::PayloadAt(std::uint8_t tag, int depth) {
    using S = PropertyValue::Storage;
    if (!ok_) return {};
    switch (tag) {
        case 0: return {};
        case 1: return Bool();
        case 2: return static_cast<std::int8_t>(U8());
        case 3: return U8();
        case 4: return I16();
        case 5: return I32();
        case 6: return I64();
        case 7: return F32();
        case 8: return F64();
        case 9: return Text(kMaxTextBytes);
        case 10: {
            const std::size_t n = Length(kMaxByteArrayBytes);
            if (!Need(n)) return {};
            ByteArray bytes(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                            bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
            pos_ += n;
            return bytes;
        }
        case 11: return Vec3();
        case 12: return Quat();
        case 13: return ArrayAt(depth);
        case 14: return MapAt(depth);
        default: break;
    }
    static_assert(std::variant_size_v<S> == 15, "a new alternative of PropertyValue needs a decoding here");
    // An unknown tag gives no length to skip by, so decoding cannot go on past it.
    ok_ = false;
    return {};
}

}  // namespace engine::net
