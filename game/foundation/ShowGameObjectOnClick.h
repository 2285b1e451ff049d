#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/foundation/BaseButton.h"

namespace torvex {

// Shows an object the moment the button is touched.
class ShowGameObjectOnClick final : public BaseButton {
public:
    engine::Handle<engine::GameObject> _go;

protected:
    void OnClick() override {
        if (engine::GameObject* go = _go.get()) go->SetActive(true);
    }
};

}  // namespace torvex
