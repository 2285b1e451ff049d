#pragma once
#include "engine/math/Vector3.h"

namespace torvex {

// The combat sounds of the match. Until the match has its combat sound pool these make no sound.
class SoundManager {
public:
    SoundManager() = delete;

    static void PlayHitAndGrunt(const engine::Vector3&) {}
    static void PlayDeathGrunt(const engine::Vector3&) {}
    static void PlayWallHitSound(const engine::Vector3&) {}
};

}  // namespace torvex
