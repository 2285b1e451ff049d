#pragma once
#include "engine/core/Asset.h"
#include "game/foundation/BaseButton.h"

namespace torvex {

class StoreLinks;

// Opens the application's store page on the web, on pointer down; a page that cannot be opened is
// ignored.
class PlayStoreButton final : public BaseButton {
public:
    engine::AssetRef<StoreLinks> _store;

protected:
    void OnClick() override;
};

}  // namespace torvex
