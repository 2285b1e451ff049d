#pragma once
#include <functional>
#include <string>

namespace engine {

struct AppOptions {
    std::string title = "Torvex";
    int width = 1280;    // window size in screen points before any resize
    int height = 720;
    bool fullscreen = false;   // the desktop's resolution, without changing the display mode
    // With a path: after `frames` frames the last one is written there as a PNG and the loop ends.
    std::string screenshotPath;
    int frames = -1;   // -1: until quit

    // What a caller that drives the game (a scripted launch) asks of the loop after a frame's step.
    enum class FrameAction { Continue, Screenshot, Stop };
    // Called after every step with the engine current. Screenshot writes the frame to screenshotPath now
    // and ends the loop (as reaching `frames` does); Stop ends it.
    std::function<FrameAction()> afterStep;
};

}  // namespace engine
