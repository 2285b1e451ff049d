/*
 * Listens for connection failures while enabled and turns the canvas on for two of the causes.
 * OnEnable and OnDisable pair the subscription, so a disabled component is no longer registered.
 */
#include "game/match/QuorelServersFullCheck.h"

#include "engine/core/GameObject.h"
#include "engine/net/ClientState.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/ObjectExtensions.h"
#include "game/match/QuorelCallbacks.h"

namespace torvex {

void QuorelServersFullCheck::OnEnable() {
    ShowNotice(false);
    QuorelCallbacks::ConnectionFailureWithCause->Add<&QuorelServersFullCheck::OnFailure>(this);
}

void QuorelServersFullCheck::OnDisable() {
    QuorelCallbacks::ConnectionFailureWithCause->Remove<&QuorelServersFullCheck::OnFailure>(this);
}

void QuorelServersFullCheck::OnFailure(int cause) {
    namespace Cause = engine::net::DisconnectCause;
    if (cause == Cause::ServiceFull || cause == Cause::ServerUserLimit) ShowNotice(true);
}

void QuorelServersFullCheck::ShowNotice(bool shown) {
    // The switch acts on the object that carries the canvas; without a canvas the call does
    // nothing.
    if (auto* canvas = ObjectExtensions::Checked(ccuReachedCanvas)) canvas->gameObject().SetActive(shown);
}

}  // namespace torvex
