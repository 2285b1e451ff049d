/*
 * Equips the main screen and the match with the components that watch the connection. On the main
 * screen they go onto the hub object, along with a status line on the given canvas and a separate
 * notice canvas; a match gets only the pause handling.
 */
#include "game/scenes/ServiceStatusBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/SetTextFromVariable.h"
#include "game/foundation/StringVariable.h"
#include "game/match/ConnectionChecker.h"
#include "game/match/DisconnectOnPause.h"
#include "game/match/LeaveQuorelRoom.h"
#include "game/match/QuorelServersFullCheck.h"
#include "game/scenes/SceneWidgets.h"

namespace torvex {

using engine::Vector2;

void ServiceStatusBuilder::AddToMainScreen(engine::Scene& scene, engine::GameObject& hub, engine::ui::RectTransform& canvas) {
    const auto state = engine::Resources::Load<StringVariable>(kConnectionStatePath);
    // The checker and the status text are given the same variable, which is their only link;
    // neither holds a reference to the other.
    hub.AddComponent<ConnectionChecker>()._connectionState = state;
    auto& status = SceneWidgets::Label(canvas, kStatusLine, "", Vector2(0.5f, 0.f), Vector2(0.f, 20.f), Vector2(520.f, 30.f), 20);
    status.gameObject().AddComponent<SetTextFromVariable>()._variable = state;

    // Order 60 lies above canvases at the default 0 and below the screen fader at 100.
    auto& notice = SceneWidgets::RootCanvas(scene, kServiceFullNotice, 60);
    // Dims without taking touches: training offline still works while the service is full.
    auto& dim = SceneWidgets::Fill(notice, "Dim").gameObject().AddComponent<engine::ui::Image>();
    dim.color = engine::Color(0.f, 0.f, 0.f, 0.8f);
    dim.raycastTarget = false;
    SceneWidgets::Label(notice, "Notice", "The game service is full right now. Please try again later.",
                        Vector2(0.5f, 0.5f), Vector2::zero, Vector2(1100.f, 60.f), 34);
    // The check receives the whole notice canvas, so the dimming and the message are controlled
    // together.
    hub.AddComponent<QuorelServersFullCheck>().ccuReachedCanvas = notice.gameObject().GetComponent<engine::ui::Canvas>();

    hub.AddComponent<LeaveQuorelRoom>();
    hub.AddComponent<DisconnectOnPause>();
}

void ServiceStatusBuilder::AddToMatch(engine::GameObject& driver) { driver.AddComponent<DisconnectOnPause>(); }

}  // namespace torvex
