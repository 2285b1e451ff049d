#pragma once
#include <optional>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace torvex {

// Loads a scene in the background, replacing every loaded scene. The wait belongs to this object: when
// the load destroys it (it is not carried across loads), the wait ends but the load goes on.
class LevelLoader final : public engine::Behaviour {
public:
    // Starts the load and returns at once.
    void LoadScene(std::string name);
    // 0 to 1 as the engine reports it; 0 until a load is started.
    float Progress() const;

private:
    engine::Routine LoadSceneRoutine(std::string name);

    std::optional<engine::AsyncOperation> mOperation;
};

}  // namespace torvex
