#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "game/foundation/BoolVariable.h"

namespace engine::ui {
class Image;
}

namespace torvex {

// The aiming mark: shown while shooting is possible, tinted while the target is out of range or the
// weapon in hand has nothing left to fire.
class Crosshair final : public engine::Behaviour {
public:
    engine::AssetRef<BoolVariable> _isShootingEnabled;
    engine::AssetRef<BoolVariable> _targetTooFar;
    engine::Color _targetTooFarColor{1.f, 0.f, 0.f, 1.f};

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Handle<engine::ui::Image> mImage;
    engine::Color mDefaultColor;
};

}  // namespace torvex
