#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/foundation/FloatVariable.h"

namespace engine::ui {
class Image;
}

namespace torvex {

// While enabled, shows a variable from 0 to 1 as the fill of the image on its own object.
class ImageFillFromVariable final : public engine::Behaviour {
public:
    engine::AssetRef<FloatVariable> _fillAmount;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(float value);

    engine::Handle<engine::ui::Image> mImage;
};

}  // namespace torvex
