#pragma once
#include <vector>

#include "engine/app/TouchPointerIds.h"
#include "engine/math/Vector2.h"

union SDL_Event;

namespace engine {

// Hands SDL's input events to the toolkit's ui::Input: the left mouse button and the mouse's moves as
// pointer 0, each finger as its own pointer (TouchPointerIds), keys, typed text, and Ctrl+V as a paste
// of the clipboard. Positions become framebuffer pixels with the origin at the bottom left.
class SdlInput {
public:
    // Window size in screen points and the framebuffer's in pixels (they differ on high-dpi screens).
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // True when the event was input and has been handed on.
    bool Handle(const SDL_Event& event);
    // Lifts the mouse button and every finger (the window lost focus: their releases would be missed).
    void LiftAll();

private:
    Vector2 FromWindowPoint(int x, int y) const;
    Vector2 FromTouch(float x, float y) const;
    Vector2 Touch(int pointerId, float x, float y);   // remembers where the finger is

    TouchPointerIds touches_;
    bool mouseDown_ = false;
    Vector2 mouse_;
    std::vector<Vector2> touchAt_;   // by pointer id
    int windowWidth_ = 1, windowHeight_ = 1, pixelWidth_ = 1, pixelHeight_ = 1;
};

}  // namespace engine
