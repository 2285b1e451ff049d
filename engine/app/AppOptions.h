#pragma once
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
};

}  // namespace engine
