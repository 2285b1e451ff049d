#pragma once

namespace engine {

// The display of the current client. Headless it keeps the size the engine was given and 0 dots per inch.
class Screen {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    static int width();
    static int height();
    static float dpi();
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
    // Set by the window layer (and by tests).
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace engine
