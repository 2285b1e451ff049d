/*
 * Runs one engine inside an SDL window. Platform holds the window, the GL context and the
 * backends: App's constructor opens them, Run loops over them and the destructor closes them. Each
 * pass of Run pumps events, updates Screen and the cursor, steps the engine, asks afterStep what
 * to do, then either writes a screenshot and returns or presents and waits. Engine::Scope makes
 * the engine current around code that reaches it through static calls such as Screen, Cursor and
 * Log.
 */
#include "engine/app/App.h"

#include <SDL.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/PngFile.h"
#include "engine/app/SdlInput.h"
#include "engine/audio/openal/OpenAlAudioBackend.h"
#include "engine/core/Cursor.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/share/desktop/DesktopShareBackend.h"

namespace engine {
namespace {

constexpr float kFallbackDpi = 96.f;
constexpr int kFallbackRefreshRate = 60;
constexpr Uint32 kBackgroundFrameMs = 100;   // frame pace while minimised: the network keeps flowing

// With vsync the swap includes the wait for the display, so this is an upper bound of the work there.
void ReportFrameTime(int frames, double busySeconds, int measured) {
    // Nothing is measured when the loop ends on its first frame, and the division below needs at
    // least one. With 0.6 s over 120 measured frames the line reports 5.00 ms.
    if (measured < 1) return;
    char line[96];
    std::snprintf(line, sizeof line, "%d frames, %.2f ms of work per frame", frames, busySeconds * 1000.0 / measured);
    Log::Info(line);
}

}  // namespace

struct App::Platform {
    // Held by reference, so the engine must outlive the App.
    Engine& engine;
    AppOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Both backend pointers are borrowed from Use and not deleted here. They are null until Open
    // sets them and again after Close.
    GlRenderBackend* render = nullptr;
    OpenAlAudioBackend* audio = nullptr;
    SdlInput input;
    bool minimised = false;
    bool fullscreen = false;

    Platform(Engine& e, AppOptions o) : engine(e), options(std::move(o)) {}

    void Open();
    void Close();
    void PumpEvents();
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void SyncScreen();
    void ApplyCursor();
    void SetFullscreen(bool on);
    int RefreshRate() const;
    bool WriteScreenshot() const;
};

// The order matters: hints before SDL_Init, GL attributes before the window they apply to, and a
// current context before the render backend initialises.
void App::Platform::Open() {
    // Touches and the mouse are told apart by the window layer, so SDL must not copy one into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keeps a fullscreen window up when focus moves to another window; minimising it would pause
    // the application.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
    if (!window) {
        // Copied first, because the clean-up calls SDL and could change the error text.
        const std::string why = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("no window: " + why);
    }
    fullscreen = options.fullscreen;
    context = SDL_GL_CreateContext(window);
    if (!context) {
        const std::string why = SDL_GetError();
        Close();
        throw std::runtime_error("no OpenGL 3.3 core context: " + why);
    }
    SDL_GL_MakeCurrent(window, context);
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);   // adaptive vsync where there is one

    Engine::Scope scope(engine);
    // Gives Screen its size and dpi before the backends start and before the first scene loads.
    SyncScreen();
    render = &RenderBackend::Use<GlRenderBackend>();
    std::string problem;
    if (!render->Initialise(problem)) {
        // Read before Close, since after SDL_Quit there is no current video driver to name.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none";
        Close();
        throw std::runtime_error("OpenGL: " + problem + " (video driver " + driver + "; an X11 display is needed)");
    }
    audio = &AudioBackend::Use<OpenAlAudioBackend>();
    ShareBackend::Use<DesktopShareBackend>();
    // Missing sound is only a warning, while a missing window or context ends the start-up.
    if (!audio->Open(problem)) Log::Warning("sound is off: " + problem);
    Log::Info("window: " + render->rendererName());
}

// Also used by Open after a partial start, hence the null checks. The context goes before its
// window, and both before SDL_Quit.
void App::Platform::Close() {
    if (render) render->Shutdown();   // while the context exists
    if (audio) audio->Close();
    render = nullptr;
    audio = nullptr;
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
    SDL_Quit();
}

void App::Platform::SyncScreen() {
    int points[2] = {0, 0}, pixels[2] = {0, 0};
    SDL_GetWindowSize(window, &points[0], &points[1]);
    SDL_GL_GetDrawableSize(window, &pixels[0], &pixels[1]);
    input.SetSizes(points[0], points[1], pixels[0], pixels[1]);
    Screen::SetSize(pixels[0], pixels[1]);
    float dpi = 0.f;
    // The negated comparison rejects NaN as well as zero and negative values.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) != 0 || !(dpi > 0.f)) dpi = kFallbackDpi;
    // Points to pixels: a high-dpi framebuffer has more pixels per inch than the display reports.
    if (points[0] > 0) dpi *= static_cast<float>(pixels[0]) / static_cast<float>(points[0]);
    Screen::SetDpi(dpi);
}

// Run calls this every frame, so a change to Cursor takes effect without any notification.
void App::Platform::ApplyCursor() {
    const CursorLockMode lock = Cursor::lockState();
    SDL_ShowCursor(Cursor::visible() && lock != CursorLockMode::Locked ? SDL_ENABLE : SDL_DISABLE);
    SDL_SetWindowGrab(window, lock == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
}

void App::Platform::SetFullscreen(bool on) {
    // The flag follows only a successful switch, so after a failure the next Alt+Return tries the
    // same change again.
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen = on;
}

int App::Platform::RefreshRate() const {
    SDL_DisplayMode mode{};
    // SDL reports 0 for an unknown rate; the fallback keeps Run's 1 / RefreshRate() finite.
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return kFallbackRefreshRate;
}

void App::Platform::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            input.LiftAll();
            engine.SetApplicationPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            // These events also arrive for a window that was not minimised, so the pause is lifted
            // only if minimising set it.
            if (minimised) engine.SetApplicationPaused(false);
            minimised = false;
            break;
        // Keys released while another window has the focus are not reported here, so held input is
        // lifted now.
        case SDL_WINDOWEVENT_FOCUS_LOST: input.LiftAll(); break;
        case SDL_WINDOWEVENT_CLOSE: engine.RequestQuit(); break;
        default: break;
    }
}

void App::Platform::PumpEvents() {
    Engine::Scope scope(engine);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: engine.RequestQuit(); break;
            case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
            // A phone sends these instead of window events when the app leaves or regains the screen.
            case SDL_APP_WILLENTERBACKGROUND:
                input.LiftAll();
                engine.SetApplicationPaused(true);
                break;
            // A window that is still minimised stays paused on return to the foreground.
            case SDL_APP_DIDENTERFOREGROUND: engine.SetApplicationPaused(minimised); break;
            case SDL_KEYDOWN:
                // The repeat test stops a held Alt+Return from flipping the mode over and over,
                // and the break keeps the toggling press away from the toolkit.
                if (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) && !e.key.repeat) {
                    SetFullscreen(!fullscreen);
                    break;
                }
                input.Handle(e);
                break;
            default: input.Handle(e); break;
        }
    }
}

bool App::Platform::WriteScreenshot() const {
    RgbImage image;
    std::string problem;
    // The file is written only if the read-back succeeded; either failure ends at the shared error
    // log below.
    if (!render->ReadPixels(image.width, image.height, image.pixels)) problem = "the frame could not be read back";
    else if (PngFile::Write(options.screenshotPath, image, problem)) return true;
    Log::Error("screenshot: " + problem);
    return false;
}

// If Open throws, ~App does not run, so Open has to release what it made itself.
App::App(Engine& engine, AppOptions options) : platform_(std::make_unique<Platform>(engine, std::move(options))) {
    platform_->Open();
}

App::~App() {
    if (platform_->window) platform_->Close();
}

int App::Run() {
    Platform& p = *platform_;
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    float dt = 1.f / static_cast<float>(p.RefreshRate());   // the first frame has no previous one
    int frame = 0;
    double busySeconds = 0.0;   // events, step, drawing and presenting, without the wait for the display
    int measured = 0;
    while (!p.engine.quitRequested()) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        p.PumpEvents();
        // Leaves before the step, so no further frame runs once a quit has been read.
        if (p.engine.quitRequested()) break;
        {
            Engine::Scope scope(p.engine);
            // After the events and before the step, so a resize is already visible to this frame's
            // step.
            p.SyncScreen();
            p.ApplyCursor();
        }
        p.engine.Step(dt);
        ++frame;
        AppOptions::FrameAction action = AppOptions::FrameAction::Continue;
        if (p.options.afterStep) {
            Engine::Scope scope(p.engine);
            action = p.options.afterStep();
        }
        const bool screenshotNow = action == AppOptions::FrameAction::Screenshot;
        // Tested after the step with frame already counted: frames = 3 ends after the third step,
        // 0 still runs one, and -1 never ends the loop.
        const bool lastFrame = screenshotNow || action == AppOptions::FrameAction::Stop ||
                               (p.options.frames >= 0 && frame >= p.options.frames);
        // Written before the swap, after which the back buffer's contents are undefined. Without a
        // path a Screenshot request just ends the loop, and Stop never writes even if the frame
        // count is reached too.
        if (lastFrame && !p.options.screenshotPath.empty() && action != AppOptions::FrameAction::Stop) {
            Engine::Scope scope(p.engine);
            const bool written = p.WriteScreenshot();
            ReportFrameTime(frame, busySeconds, measured);
            return written ? 0 : 1;
        }
        if (!p.minimised) SDL_GL_SwapWindow(p.window);
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(ticksPerSecond);
        if (frame > 1) {   // the first frame pays for shader and font set-up
            busySeconds += spent;
            ++measured;
        }
        if (lastFrame) break;

        // Pace to the display when the swap did not wait for it (no vsync, or a virtual display).
        const double target = p.minimised ? kBackgroundFrameMs / 1000.0 : 1.0 / p.RefreshRate();
        // At 60 Hz the target is 16.7 ms, so 4 ms spent leads to a 12 ms delay after truncation. A
        // remainder under 1 ms is not slept.
        if (spent + 0.001 < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
        const Uint64 now = SDL_GetPerformanceCounter();
        // Measured from the end of the previous pass to after the delay, so the next step receives
        // the whole frame time including the wait.
        dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(ticksPerSecond));
        last = now;
    }
    Engine::Scope scope(p.engine);
    ReportFrameTime(frame, busySeconds, measured);
    return 0;
}

}  // namespace engine
