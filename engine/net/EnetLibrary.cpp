#include "engine/net/EnetLibrary.h"

#include <enet/enet.h>

#include <mutex>
#include <stdexcept>

namespace engine::net {

void EnsureEnetInitialised() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() != 0) throw std::runtime_error("the ENet library could not be initialised");
        std::atexit(enet_deinitialize);
    });
}

}  // namespace engine::net
