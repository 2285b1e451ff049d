#pragma once

namespace torvex {

// Scene changes that several flows share.
class SceneHelper {
public:
    SceneHelper() = delete;

    // Goes to "ConnectionLostScene" at the end of this frame (not in the background), replacing every
    // loaded scene.
    static void LoadConnectionFailureScene();
};

}  // namespace torvex
