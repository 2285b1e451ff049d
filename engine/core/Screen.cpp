/*
 * Stores the size, density and sleep setting of the current client's display, with each getter and
 * setter going through the PerClient holder sScreen.
 */
#include "engine/core/Screen.h"

#include "engine/core/PerClient.h"

namespace engine {
namespace {
// The values reported until SetSize, SetDpi or SetSleepTimeout replaces them.
struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 0.f;
    int sleepTimeout = Screen::kSystemSetting;
};
PerClient<ScreenState> sScreen;
}  // namespace

int Screen::width() { return sScreen->width; }
int Screen::height() { return sScreen->height; }
float Screen::dpi() { return sScreen->dpi; }
int Screen::sleepTimeout() { return sScreen->sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { sScreen->sleepTimeout = timeout; }
void Screen::SetSize(int width, int height) {
    sScreen->width = width;
    sScreen->height = height;
}
void Screen::SetDpi(float dpi) { sScreen->dpi = dpi; }

}  // namespace engine
