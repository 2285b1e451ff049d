#pragma once
// Components that scenes may carry but that do nothing in the game: their per-frame and wake steps
// are empty, so none of them overrides a hook.
#include "engine/core/Behaviour.h"

namespace torvex {

class AnimationTest final : public engine::Behaviour {};
class DebugHelper final : public engine::Behaviour {};
class DebugReloadScene final : public engine::Behaviour {};
class TestDisconnect final : public engine::Behaviour {};
class SmartEventManager final : public engine::Behaviour {};
class DestroyOnPC final : public engine::Behaviour {};
class DisableOnPC final : public engine::Behaviour {};
class SensitiveButton final : public engine::Behaviour {};
class LocalizationManager final : public engine::Behaviour {};
class GameSettings final : public engine::Behaviour {};

// Settings of an editor-time lightmap unwrap; generating happens outside the game.
class BetterUVs final : public engine::Behaviour {
public:
    float packMargin = 0.004f;
    float areaError01 = 0.15f;
    float hardAngle = 88.f;
    float angleError01 = 0.08f;
    bool useDefaultValues = false;

    void GenerateUVs() {}
};

}  // namespace torvex
