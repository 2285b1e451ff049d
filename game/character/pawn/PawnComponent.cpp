/*
 * Runs the attach and detach passes over a body's components and gives them shared lookups.
 * AttachBody hands one record to all parts, then starts a second pass in which each can rely on
 * its siblings being attached.
 */
#include "game/character/pawn/PawnComponent.h"

#include "engine/core/GameObject.h"
#include "game/character/pawn/PawnEvents.h"
#include "game/character/pawn/PawnHealth.h"

namespace torvex {

PawnEvents* PawnComponent::Events() const {
    // The hub is cached for all bodies of a client and looked up again once the handle reads null.
    if (!sEvents->get()) *sEvents = engine::Handle<PawnEvents>(GetComponentInParent<PawnEvents>());
    return sEvents->get();
}

bool PawnComponent::IsKilled() {
    // The flag remembers a failed lookup too, so a body without health is searched once and never
    // counts as killed.
    if (!mHealthLookedUp) {
        mHealth = engine::Handle<PawnHealth>(GetComponent<PawnHealth>());
        mHealthLookedUp = true;
    }
    return mHealth && !mHealth->IsAlive();
}

void PawnComponent::AttachBody(engine::GameObject& body, const std::shared_ptr<ViewInfo>& view, bool enableEach) {
    // Handles, because a hook may destroy a sibling; the list is the order the hooks run in.
    std::vector<engine::Handle<PawnComponent>> parts;
    for (PawnComponent* c : body.GetComponents<PawnComponent>()) parts.emplace_back(c);
    for (auto& part : parts) {
        if (!part) continue;
        part->View = view;
        if (enableEach) part->SetEnabled(true);
        part->OnAttached();
    }
    for (auto& part : parts)
        if (part) part->OnBeforeFirstUpdate();
}

void PawnComponent::DetachBody(engine::GameObject& body) {
    std::vector<engine::Handle<PawnComponent>> parts;
    for (PawnComponent* c : body.GetComponents<PawnComponent>()) parts.emplace_back(c);
    for (auto& part : parts) {
        if (!part) continue;
        part->OnDetached();
        // Checked again because OnDetached may have destroyed the part itself.
        if (part) part->View.reset();
    }
}

}  // namespace torvex
