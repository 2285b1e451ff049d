#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// Where the current client hears from (usually beside the main camera), and its master volume.
class AudioListener final : public Behaviour {
public:
    // Master volume of every sound of the current client, 0..1 (1 at start).
    static float volume();
    // Clamped to 0..1; a value that is not a number silences.
    static void SetVolume(float volume);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
