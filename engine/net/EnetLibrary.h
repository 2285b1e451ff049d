#pragma once

namespace engine::net {

// Initialises the ENet library once per process, before the first host is made.
void EnsureEnetInitialised();

}  // namespace engine::net
