#pragma once
#include "engine/core/Asset.h"
#include "game/foundation/BaseButton.h"

namespace torvex {

class StoreLinks;

// Opens the application's page in the store application, on pointer down.
class RateButton final : public BaseButton {
public:
    engine::AssetRef<StoreLinks> _store;

    void RateApp();

protected:
    void OnClick() override { RateApp(); }
};

}  // namespace torvex
