/*
 * Translates SDL events into calls on ui::Input, converting positions on the way. Handle is the
 * entry point; SetSizes must have supplied the current sizes for its positions to come out right.
 * The mouse state, the finger ids and the last position of each pointer are kept between events,
 * so that LiftAll can release whatever is still held at the place where it was last seen.
 */
#include "engine/app/SdlInput.h"

#include <SDL.h>

#include "engine/app/SdlKeys.h"
#include "engine/ui/Input.h"

namespace engine {

using ui::Input;

// Sizes below 1 are raised to 1, since FromWindowPoint divides by the window size.
void SdlInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowWidth_ = windowWidth > 0 ? windowWidth : 1;
    windowHeight_ = windowHeight > 0 ? windowHeight : 1;
    pixelWidth_ = pixelWidth > 0 ? pixelWidth : 1;
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : 1;
}

// With an 800 by 600 window on 1600 by 1200 pixels, point (0, 0) becomes (1, 1199).
Vector2 SdlInput::FromWindowPoint(int x, int y) const {
    const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
    // Pixel centres: the top row of points is the highest row of pixels.
    return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(pixelHeight_) - (static_cast<float>(y) + 0.5f) * sy};
}

// SDL gives finger positions as fractions of the window from its top left, so 0.25 down a height
// of 1000 becomes 750.
Vector2 SdlInput::FromTouch(float x, float y) const {
    return {x * static_cast<float>(pixelWidth_), (1.f - y) * static_cast<float>(pixelHeight_)};
}

// The id serves as the index, and the list grows to reach it. It must not be negative, which is
// why Handle tests the results of Find and Release first.
Vector2 SdlInput::Touch(int pointerId, float x, float y) {
    const Vector2 at = FromTouch(x, y);
    if (static_cast<std::size_t>(pointerId) >= touchAt_.size()) touchAt_.resize(static_cast<std::size_t>(pointerId) + 1);
    touchAt_[static_cast<std::size_t>(pointerId)] = at;
    return at;
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;   // SDL's copy of a touch; the finger is handled
            mouse_ = FromWindowPoint(e.motion.x, e.motion.y);
            Input::PointerMove(Input::kMousePointerId, mouse_);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            mouse_ = FromWindowPoint(e.button.x, e.button.y);
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // A release that arrives after LiftAll finds mouseDown_ already false and stops here,
            // so the toolkit does not get a second PointerUp.
            if (down == mouseDown_) return true;
            mouseDown_ = down;
            down ? Input::PointerDown(Input::kMousePointerId, mouse_) : Input::PointerUp(Input::kMousePointerId, mouse_);
            return true;
        }
        case SDL_FINGERDOWN: {
            const int id = touches_.Press(e.tfinger.touchId, e.tfinger.fingerId);
            Input::PointerDown(id, Touch(id, e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERMOTION:
            // A finger that is not held, for instance after LiftAll, has id -1 and its movement is
            // dropped.
            if (const int id = touches_.Find(e.tfinger.touchId, e.tfinger.fingerId); id >= 0)
                Input::PointerMove(id, Touch(id, e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            // Release frees the id before PointerUp is sent, but the local copy still names the
            // right pointer.
            if (const int id = touches_.Release(e.tfinger.touchId, e.tfinger.fingerId); id >= 0)
                Input::PointerUp(id, Touch(id, e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;
            const bool down = e.type == SDL_KEYDOWN;
            // Returns before the key mapping, so the V of a paste is not also sent as a KeyDown.
            if (down && e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) {
                if (char* text = SDL_GetClipboardText()) {
                    Input::PasteText(text);
                    // SDL allocates the clipboard text for the caller, who must give it back with
                    // SDL_free.
                    SDL_free(text);
                }
                return true;
            }
            const ui::KeyCode key = KeyFromSdl(e.key.keysym.sym);
            if (key == ui::KeyCode::None) return true;
            down ? Input::KeyDown(key) : Input::KeyUp(key);
            return true;
        }
        case SDL_TEXTINPUT:
            Input::TypeText(e.text.text);
            return true;
        default: return false;
    }
}

// The list of fingers is cleared only after the loop that reads it. Clearing it also frees the
// ids, so the next finger starts from the lowest again.
void SdlInput::LiftAll() {
    if (mouseDown_) Input::PointerUp(Input::kMousePointerId, mouse_);
    mouseDown_ = false;
    for (const TouchPointerIds::Finger& f : touches_.down()) Input::PointerUp(f.pointerId, touchAt_[static_cast<std::size_t>(f.pointerId)]);
    touches_.Clear();
}

}  // namespace engine
