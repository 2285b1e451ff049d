/*
 * Turns protocol messages into bytes and back, with a type byte first and the fields after it. A
 * message lists its members once in Fields, and the archive passed in decides the direction:
 * WriteArchive appends each member, ReadArchive fills it in. Both archives therefore have to
 * handle a type in the same way. Decoding picks the message type from the first byte and accepts
 * the result only if every read succeeded and no bytes are left.
 */
#include "engine/net/MessageCodec.h"

#include <utility>

#include "engine/net/WireLimits.h"
#include "engine/net/WireReader.h"
#include "engine/net/WireWriter.h"

namespace engine::net {
namespace {

using namespace protocol;

// One overload per enumeration that is read from the wire. ReadArchive does not compile for an
// enumeration without one, so a new type cannot go unchecked.
constexpr std::uint8_t EnumLast(RpcTarget) { return kRpcTargetLast; }
constexpr std::uint8_t EnumLast(EventReceivers) { return kEventReceiversLast; }
constexpr std::uint8_t EnumLast(EventCaching) { return kEventCachingLast; }

constexpr std::size_t kMaxListItems = 256;   // lobby keys, group lists, player lists

struct WriteArchive {
    WireWriter w;
    void operator()(const std::uint8_t& v) { w.U8(v); }
    void operator()(const bool& v) { w.Bool(v); }
    void operator()(const std::int16_t& v) { w.I16(v); }
    void operator()(const std::uint16_t& v) { w.U16(v); }
    void operator()(const std::int32_t& v) { w.I32(v); }
    void operator()(const std::uint32_t& v) { w.U32(v); }
    void operator()(const std::uint64_t& v) { w.U64(v); }
    void operator()(const double& v) { w.F64(v); }
    void operator()(const std::string& v) { w.Text(v); }
    void operator()(const Vector3& v) { w.Vec3(v); }
    void operator()(const Quaternion& v) { w.Quat(v); }
    void operator()(const PropertyValue& v) { w.Value(v); }
    void operator()(const PropertyArray& v) { w.Array(v); }
    void operator()(const PropertyMap& v) { w.Map(v); }
    // Enumerations travel as one byte, so their values must fit in 0 to 255.
    template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
    void operator()(const E& v) { w.U8(static_cast<std::uint8_t>(v)); }
    template <class T>
    void operator()(const std::vector<T>& list) {
        w.Length(list.size());
        for (const T& item : list) (*this)(item);
    }
    template <class T>
    void operator()(const std::optional<T>& v) {
        w.Bool(v.has_value());
        if (v) (*this)(*v);
    }
    // Fields is not const because reading fills the members; this archive takes them by const
    // reference and changes nothing.
    void operator()(const PlayerRecord& v) { const_cast<PlayerRecord&>(v).Fields(*this); }
};

struct ReadArchive {
    WireReader r;
    void operator()(std::uint8_t& v) { v = r.U8(); }
    void operator()(bool& v) { v = r.Bool(); }
    void operator()(std::int16_t& v) { v = r.I16(); }
    void operator()(std::uint16_t& v) { v = r.U16(); }
    void operator()(std::int32_t& v) { v = r.I32(); }
    void operator()(std::uint32_t& v) { v = r.U32(); }
    void operator()(std::uint64_t& v) { v = r.U64(); }
    void operator()(double& v) { v = r.F64(); }
    void operator()(std::string& v) { v = r.Text(kMaxTextBytes); }
    void operator()(Vector3& v) { v = r.Vec3(); }
    void operator()(Quaternion& v) { v = r.Quat(); }
    void operator()(PropertyValue& v) { v = r.Value(); }
    void operator()(PropertyArray& v) { v = r.Array(); }
    void operator()(PropertyMap& v) { v = r.Map(); }
    template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
    void operator()(E& v) {
        const std::uint8_t raw = r.U8();
        // An out-of-range value fails the whole message. Zero is stored meanwhile, so the
        // enumeration never holds the bad number.
        if (raw > EnumLast(E{})) r.Fail();
        v = static_cast<E>(r.ok() ? raw : 0);
    }
    template <class T>
    void operator()(std::vector<T>& list) {
        const std::size_t n = r.Length(kMaxListItems);
        // Stops at the first failed read, so a length that promises more items than the packet
        // holds does not grow the list to that length.
        for (std::size_t i = 0; i < n && r.ok(); ++i) (*this)(list.emplace_back());
    }
    template <class T>
    void operator()(std::optional<T>& v) {
        if (r.Bool()) (*this)(v.emplace());
        else v.reset();
    }
    void operator()(PlayerRecord& v) { v.Fields(*this); }
};

// Tries the alternatives of Message in order until kType matches; running past the last one means
// the type is unknown and gives nothing.
template <std::size_t I = 0>
std::optional<Message> DecodeAs(std::uint8_t type, ReadArchive& archive) {
    if constexpr (I == std::variant_size_v<Message>) {
        return std::nullopt;
    } else {
        using M = std::variant_alternative_t<I, Message>;
        if (M::kType != type) return DecodeAs<I + 1>(type, archive);
        M message;
        message.Fields(archive);
        if (!archive.r.ok() || !archive.r.atEnd()) return std::nullopt;
        return Message(std::move(message));
    }
}

}  // namespace

// Replaces what is in out, so a caller can reuse one buffer.
void MessageCodec::Encode(const Message& message, std::vector<std::uint8_t>& out) {
    out.clear();
    WriteArchive archive{WireWriter(out)};
    std::visit([&](const auto& m) {
        archive.w.U8(m.kType);
        const_cast<std::decay_t<decltype(m)>&>(m).Fields(archive);
    }, message);
}

std::vector<std::uint8_t> MessageCodec::Encode(const Message& message) {
    std::vector<std::uint8_t> out;
    Encode(message, out);
    return out;
}

std::optional<Message> MessageCodec::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > kMaxMessageBytes) return std::nullopt;
    // The type byte is cut off here, as Fields covers only what follows it.
    ReadArchive archive{WireReader(bytes.subspan(1))};
    return DecodeAs(bytes[0], archive);
}

}  // namespace engine::net
