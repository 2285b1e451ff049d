#pragma once
#include "engine/core/Handle.h"
#include "game/foundation/BaseButton.h"

namespace torvex {

class AfterMatchAdBonusManager;

// The after-match offer: shown when its manager can show an advert, and pressed once.
class PlayAdButton final : public BaseButton {
public:
    engine::Handle<AfterMatchAdBonusManager> adBonusManager;

protected:
    void OnEnable() override;
    void OnClick() override;
};

}  // namespace torvex
