#pragma once
#include <cstdint>

namespace engine::net {

class NetworkView;

// What a remote-call handler may learn about the call: give the handler a last parameter
// `const CallInfo&`. sender is the calling player's id as the server stamped it (0: none, e.g. a kept
// call whose sender has left).
struct CallInfo {
    int sender = 0;
    double sentTime = 0.0;   // network clock seconds when the server relayed it
    NetworkView* view = nullptr;
};

}  // namespace engine::net
