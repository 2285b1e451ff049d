/*
 * Keeps the named axes and buttons in three maps: axis values, held flags and pressed-this-frame
 * flags. Controls write through SetAxis and SetButton, readers look names up, and LateUpdate ends
 * the life of the pressed flags of the built-in names. Awake has to run before gameplay reads,
 * because it registers those names and sets the instance that Show and Hide act on.
 */
#include "game/foundation/TouchInput.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace torvex {

namespace {

// Looks up by string_view and builds a std::string only when the name is new, so the repeated
// writes of a control do not allocate a key.
template <class Map, class V>
void Store(Map& map, std::string_view name, V value) {
    if (auto it = map.find(name); it != map.end()) it->second = value;
    else map.emplace(std::string(name), value);
}

template <class Map>
auto Read(const Map& map, std::string_view name, const char* kind) {
    auto it = map.find(name);
    if (it == map.end()) throw std::out_of_range(std::string("no ") + kind + " named \"" + std::string(name) + "\" is registered");
    return it->second;
}

}  // namespace

void TouchInput::SetAxis(std::string_view name, float value) { Store(*sAxesByName, name, value); }

void TouchInput::SetButton(std::string_view name, bool isPressed) {
    auto& held = *sButtonsByName;
    auto it = held.find(name);
    // Must be read before the held flag is overwritten below. A stick writes its button every
    // frame: the first true gives down = true, the next true finds wasHeld set and gives down =
    // false.
    const bool wasHeld = it != held.end() && it->second;
    // True only on the change from released to pressed; a release clears it too.
    Store(*sButtonsDownByName, name, isPressed && !wasHeld);
    Store(held, name, isPressed);
}

float TouchInput::GetAxis(std::string_view name) { return Read(*sAxesByName, name, "axis"); }
bool TouchInput::GetButton(std::string_view name) { return Read(*sButtonsByName, name, "button"); }
bool TouchInput::GetButtonDown(std::string_view name) { return Read(*sButtonsDownByName, name, "button"); }

void TouchInput::Show() {
    if (TouchInput* instance = sInstance->get()) instance->gameObject().SetActive(true);
}

void TouchInput::Hide() {
    if (TouchInput* instance = sInstance->get()) instance->gameObject().SetActive(false);
}

void TouchInput::Awake() {
    *sInstance = this;
    if (auto* canvas = GetComponentInParent<engine::ui::Canvas>()) canvas->sortingOrder = 1;
    // Registered with neutral values so that a read before the first touch returns 0 or false
    // instead of throwing.
    for (std::string_view axis : kAxisNames) SetAxis(axis, 0.f);
    for (std::string_view button : kButtonNames) Store(*sButtonsByName, button, false);
    for (std::string_view button : kButtonNames) Store(*sButtonsDownByName, button, false);
    Hide();
}

void TouchInput::LateUpdate() {
    // Names registered later by a control are not cleared here.
    for (std::string_view button : kButtonNames) Store(*sButtonsDownByName, button, false);
}

}  // namespace torvex
