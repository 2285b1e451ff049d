#pragma once
#include "engine/core/Asset.h"
#include "game/foundation/BaseButton.h"

namespace torvex {

class StoreLinks;

// Shares a line about the game with a link to its store page, on pointer down.
class ShareButton final : public BaseButton {
public:
    static constexpr const char* kSubject = "Torvex";
    static constexpr const char* kBody = "Hey! Check out this cool Torvex game {0}";

    engine::AssetRef<StoreLinks> _store;

protected:
    void OnClick() override;
};

}  // namespace torvex
