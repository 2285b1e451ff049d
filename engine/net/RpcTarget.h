#pragma once
#include <cstdint>

namespace engine::net {

// Who runs a remote call. "Buffered" calls are kept by the room and reach later joiners; "ViaServer"
// calls reach the caller too, through the server, in the server's order, instead of running at once.
enum class RpcTarget : std::uint8_t { All, Others, AllViaServer, AllBuffered, OthersBuffered, AllBufferedViaServer };

inline constexpr std::uint8_t kRpcTargetLast = static_cast<std::uint8_t>(RpcTarget::AllBufferedViaServer);

inline bool IsBuffered(RpcTarget t) {
    return t == RpcTarget::AllBuffered || t == RpcTarget::OthersBuffered || t == RpcTarget::AllBufferedViaServer;
}
inline bool RunsLocallyAtOnce(RpcTarget t) { return t == RpcTarget::All || t == RpcTarget::AllBuffered; }
inline bool ReachesSender(RpcTarget t) { return t == RpcTarget::AllViaServer || t == RpcTarget::AllBufferedViaServer; }

}  // namespace engine::net
