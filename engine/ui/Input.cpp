/*
 * Packs each call into an EventSystem::InputRecord and moves it onto the queue of whichever event
 * system is current at that moment. Pointer and Key fill just the fields their kind uses and leave
 * the rest at their defaults. The GetKey functions bypass the queue and read the key state the
 * event system holds, so a KeyDown still waiting there does not show in them.
 */
#include "engine/ui/Input.h"

#include "engine/ui/EventSystem.h"

namespace engine::ui {
namespace {

using Kind = EventSystem::InputRecord::Kind;

void Pointer(Kind kind, int pointerId, const Vector2& position) {
    EventSystem::InputRecord r;
    r.kind = kind;
    r.pointerId = pointerId;
    r.position = position;
    EventSystem::Current().Enqueue(std::move(r));
}

void Key(Kind kind, KeyCode key) {
    EventSystem::InputRecord r;
    r.kind = kind;
    r.key = key;
    EventSystem::Current().Enqueue(std::move(r));
}

}  // namespace

void Input::PointerDown(int pointerId, const Vector2& screenPosition) { Pointer(Kind::PointerDown, pointerId, screenPosition); }
void Input::PointerMove(int pointerId, const Vector2& screenPosition) { Pointer(Kind::PointerMove, pointerId, screenPosition); }
void Input::PointerUp(int pointerId, const Vector2& screenPosition) { Pointer(Kind::PointerUp, pointerId, screenPosition); }

void Input::KeyDown(KeyCode key) { Key(Kind::KeyDown, key); }
void Input::KeyUp(KeyCode key) { Key(Kind::KeyUp, key); }
bool Input::GetKey(KeyCode key) { return EventSystem::Current().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return EventSystem::Current().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return EventSystem::Current().GetKeyUp(key); }

void Input::TypeText(std::string_view text) {
    EventSystem::InputRecord r;
    r.kind = Kind::Text;
    // The record waits in the queue after this call returns, so it owns a copy of the characters
    // and not the caller's view.
    r.text = std::string(text);
    EventSystem::Current().Enqueue(std::move(r));
}

// A paste reaches the field like typing: every character passes its validator.
void Input::PasteText(std::string_view text) { TypeText(text); }

}  // namespace engine::ui
