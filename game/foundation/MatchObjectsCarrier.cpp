/*
 * Marks the object as kept across loads when it wakes, then compares the active scene's name each
 * frame until the object joins a map or is destroyed.
 */
#include "game/foundation/MatchObjectsCarrier.h"

#include <cctype>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/SceneNames.h"

namespace torvex {
namespace {
// `prefix` is lower case; ASCII only, as scene names are.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // Keeps the loop from reading past the end of a shorter text.
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

void MatchObjectsCarrier::Awake() { engine::SceneManager::DontDestroyOnLoad(gameObject()); }

void MatchObjectsCarrier::Update() {
    engine::Scene& active = engine::SceneManager::GetActiveScene();
    if (active.name() == SceneNames::kMainScene) return;
    if (StartsWithIgnoringCase(active.name(), SceneNames::kMapPrefix)) {
        engine::SceneManager::MoveGameObjectToScene(gameObject(), active);
        // Ends the per-frame check; otherwise a later non-map scene becoming active could reach
        // the Destroy below.
        SetEnabled(false);
        return;
    }
    Destroy(gameObject());
}

}  // namespace torvex
