#pragma once
#include <memory>

#include "engine/app/AppOptions.h"

namespace engine {

class Engine;

// The windowed application around one engine: an SDL2 window with an OpenGL 3.3 core context, the
// OpenGL render backend and the SDL2 audio backend, and the frame loop. Each frame it hands the OS's
// events to the toolkit (mouse as pointer 0, each touch as its own pointer from 1, y flipped to the
// toolkit's bottom-left origin, keys, typed and pasted text), keeps engine::Screen's size and dpi
// current, runs Engine::Step with the real frame time and presents, paced to the display's rate.
// Minimising pauses the application (Engine::SetApplicationPaused); closing the window quits.
//
// Make it after the engine and before the first scene loads, so that components meet the device
// backends from the start.
class App {
public:
    // Throws std::runtime_error naming what is missing when no window or OpenGL 3.3 context can be made.
    App(Engine& engine, AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs until quit (closed window, Application::Quit) or the frame count is reached. 0, or 1 when the
    // screenshot could not be written.
    int Run();

private:
    struct Platform;   // SDL state stays in the .cpp
    std::unique_ptr<Platform> platform_;
};

}  // namespace engine
