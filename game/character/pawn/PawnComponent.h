#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "game/character/pawn/PawnController.h"

namespace torvex {

class PawnEvents;
class PawnHealth;

// Base of every part of a pawn body. A body is reused for many lives: what belongs to one life is set
// in OnAttached / OnBeforeFirstUpdate and released in OnDetached, deciding from View whether this is
// the local player's pawn, a remote player's or a bot.
class PawnComponent : public engine::Behaviour {
public:
    using ViewInfo = PawnController::ViewInfo;

    explicit PawnComponent(engine::ExecutionGroup group = engine::ExecutionGroup::Default) : Behaviour(group) {}

    // Set by whoever attaches the body, cleared right after OnDetached.
    std::shared_ptr<ViewInfo> View;

    // First pass: View is already set on every component of the body.
    virtual void OnAttached() {}
    // Second pass, after every component of the body ran OnAttached.
    virtual void OnBeforeFirstUpdate() {}
    // The life ends; View is still set during the call.
    virtual void OnDetached() {}

    // The scene's pawn hub above this body, or nullptr when the scene has none.
    PawnEvents* Events() const;
    // True while the body's health reports the pawn as not alive (also before its first attach).
    bool IsKilled();

    // The attach protocol every assembler of a body follows: the same record to every pawn component
    // of the body's root object, OnAttached on each, then OnBeforeFirstUpdate on each, in component
    // order. With `enableEach` a component is enabled just before its OnAttached (so one that switches
    // itself off there stays off); bots keep their template's enabled states.
    static void AttachBody(engine::GameObject& body, const std::shared_ptr<ViewInfo>& view, bool enableEach);
    // OnDetached on each in the same order, each View cleared right after its call.
    static void DetachBody(engine::GameObject& body);

private:
    engine::Handle<PawnHealth> mHealth;
    bool mHealthLookedUp = false;
    static inline engine::PerClient<engine::Handle<PawnEvents>> sEvents;
};

}  // namespace torvex
