/*
 * Initialises ENet with EnetAllocator as its memory source, at most once per process even when
 * several threads ask.
 */
#include "engine/net/EnetLibrary.h"

#include <enet/enet.h>

#include <mutex>
#include <stdexcept>

#include "engine/net/EnetAllocator.h"

namespace engine::net {

void EnsureEnetInitialised() {
    static std::once_flag once;
    std::call_once(once, [] {
        ENetCallbacks callbacks{};
        callbacks.malloc = &EnetAllocator::Allocate;
        callbacks.free = &EnetAllocator::Free;
        // A throw leaves the once_flag unset, so the next call tries again.
        if (enet_initialize_with_callbacks(ENET_VERSION, &callbacks) != 0) throw std::runtime_error("the ENet library could not be initialised");
        std::atexit(enet_deinitialize);
    });
}

}  // namespace engine::net
