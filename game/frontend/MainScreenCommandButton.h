#pragma once
#include "engine/core/Handle.h"
#include "game/foundation/BaseCommandButton.h"
#include "game/frontend/MainScreenManager.h"

namespace torvex {

// A command button of the main screen: on pointer down it leaves its command in the manager's slot;
// the manager takes it on its next poll.
class MainScreenCommandButton final : public BaseCommandButton<MainScreenManager::Command> {
public:
    engine::Handle<MainScreenManager> _mainScreenManager;

protected:
    void DispatchCommand(MainScreenManager::Command command) override {
        if (MainScreenManager* manager = _mainScreenManager.get()) manager->ProcessCommand(command);
    }
};

}  // namespace torvex
