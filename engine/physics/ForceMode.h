#pragma once

namespace engine {

// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
    Force,            // mass * distance / time^2, spread over the next physics step
    Acceleration,     // distance / time^2, spread over the next physics step, mass ignored
    Impulse,          // mass * distance / time, applied at once
    VelocityChange,   // distance / time, applied at once, mass ignored
};

}  // namespace engine
