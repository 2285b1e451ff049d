/*
 * Checks when the shared button and toggle components react to a pointer, by feeding presses and
 * releases at screen positions and stepping the scene. They fall into two kinds: those that act as
 * soon as the pointer goes down, and those that need a full click, with the release over the same
 * control. They also differ in whether a non-interactable button or a disabled component silences
 * them. Small recording subclasses and listeners keep what arrived, so the tests can compare both
 * the values and how many times they came.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/BaseCommandButton.h"
#include "game/foundation/BaseToggle.h"
#include "game/foundation/ButtonExtensions.h"
#include "game/foundation/ButtonGroup.h"
#include "game/foundation/ButtonInGroup.h"
#include "game/foundation/DisableObjectOnClick.h"
#include "game/foundation/EventButton.h"
#include "game/foundation/FireEventOnPointerClick.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/ShowGameObjectOnClick.h"
#include "tests/engine/ui/UiFixture.h"

using namespace torvex;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Input;

namespace {

// Stores what would be sent, so a repeated dispatch shows up as a second entry.
class RecordingCommandButton final : public BaseCommandButton<int> {
public:
    std::vector<int> dispatched;

protected:
    void DispatchCommand(int command) override { dispatched.push_back(command); }
};

class RecordingToggle final : public BaseToggle {
public:
    std::vector<bool> values;
    void OnValueChanged(bool value) override { values.push_back(value); }
};

// Has a member function as listener, because the pointer-down helpers take the method as a
// template argument and the object as a separate one.
class Receiver final : public engine::Behaviour {
public:
    std::vector<std::string> pressed;
    void OnPressed(GameObject& go) { pressed.push_back(go.name()); }
};

class ButtonBases : public torvex::test::UiFixture {
protected:
    // Each button is 100 x 100 around its centre: one at (100, 100) covers 50 to 150 both ways.
    engine::ui::Button& MakeButton(const std::string& name, Vector2 centre) {
        return Panel(name, centre, {100, 100}).gameObject().AddComponent<engine::ui::Button>();
    }
    // Press and release are both fed in before a single step, so a tap must be recognised even
    // when it begins and ends within one frame.
    void Tap(Vector2 down, Vector2 up) {
        Input::PointerDown(0, down);
        Input::PointerUp(0, up);
        clients.Step();
    }
};

TEST_F(ButtonBases, GameButtonsActOnTouchDownWhateverTheReleaseOrInteractableState) {
    auto& button = MakeButton("Commands", {100, 100});
    // Off on purpose: these components must act even so, unlike the pointer-down listeners tested
    // below.
    button.SetInteractable(false);
    auto& command = button.gameObject().AddComponent<RecordingCommandButton>();
    command._command = 7;
    auto& shown = GameObject::Create("Shown");
    shown.SetActive(false);
    button.gameObject().AddComponent<ShowGameObjectOnClick>()._go = &shown;
    auto& hidden = GameObject::Create("Hidden");
    button.gameObject().AddComponent<DisableObjectOnClick>()._go = &hidden;

    Input::PointerDown(0, {100, 100});
    clients.Step();
    // Already dispatched while the pointer is still held down.
    EXPECT_EQ(command.dispatched, std::vector<int>{7});
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(hidden.activeSelf());
    Input::PointerUp(0, {500, 500});   // lifted elsewhere: nothing is undone
    clients.Step();
    EXPECT_EQ(command.dispatched, std::vector<int>{7});
    EXPECT_TRUE(shown.activeSelf());
}

TEST_F(ButtonBases, AClickEventRaisesOnlyOnReleaseOverTheControl) {
    auto event = std::make_shared<GameEvent>();
    int raised = 0;
    // The address of the counter serves as the key of the subscription.
    event->Fired.Add(&raised, [&] { ++raised; });
    Panel("Pickup", {100, 100}, {100, 100}).gameObject().AddComponent<FireEventOnPointerClick>()._event = event;

    Input::PointerDown(0, {100, 100});
    clients.Step();
    EXPECT_EQ(raised, 0);
    // The release is 10 units off the press but still over the panel, so it counts as a click; the
    // later one at (400, 400) misses it.
    Input::PointerUp(0, {110, 90});
    clients.Step();
    EXPECT_EQ(raised, 1);
    Tap({100, 100}, {400, 400});
    EXPECT_EQ(raised, 1);
}

TEST_F(ButtonBases, PointerDownListenersFollowTheEventRulesAndRespectInteractable) {
    auto& button = MakeButton("Buy", {100, 100});
    auto& receiver = GameObject::Create("Receiver").AddComponent<Receiver>();
    ButtonExtensions::AddPointerDownListener<&Receiver::OnPressed>(button, &receiver);
    // The same listener added twice is kept twice, so one tap calls it two times.
    ButtonExtensions::AddPointerDownListener<&Receiver::OnPressed>(button, &receiver);
    Tap({100, 100}, {100, 100});
    EXPECT_EQ(receiver.pressed, (std::vector<std::string>{"Buy", "Buy"}));

    // Removes one of the two entries, not both: the next tap adds a single call, 2 + 1 = 3.
    ButtonExtensions::RemovePointerDownListener<&Receiver::OnPressed>(button, &receiver);
    Tap({100, 100}, {100, 100});
    EXPECT_EQ(receiver.pressed.size(), 3u);

    button.SetInteractable(false);
    Tap({100, 100}, {100, 100});
    EXPECT_EQ(receiver.pressed.size(), 3u);
    // However many listeners were added, they share one handler component on the button.
    EXPECT_EQ(button.GetComponents<PointerDownHandler>().size(), 1u);
}

TEST_F(ButtonBases, RemovingAListenerFromAButtonThatNeverHadOneAddsNothing) {
    auto& button = MakeButton("Plain", {100, 100});
    int key = 0;
    ButtonExtensions::RemovePointerDownListener(button, &key);
    // A removal must not create the handler merely to look for the key in it.
    EXPECT_EQ(button.GetComponent<PointerDownHandler>(), nullptr);
}

TEST_F(ButtonBases, ClickingAGroupMemberHighlightsItsTextAndRestoresTheOthers) {
    auto& groupRect = Rect("Modes", {400, 300}, {800, 600});
    const engine::Color normal{1, 1, 1, 1}, highlighted{1, 0, 0, 1};
    std::vector<engine::ui::Text*> labels;
    // The buttons sit at x = 100, 300 and 500, so their 100 wide areas don't overlap and a tap at
    // 500 can only mean the third.
    for (int i = 0; i < 3; ++i) {
        auto& button = MakeButton("Mode" + std::to_string(i), {100.f + 200.f * i, 100});
        button.transform().SetParent(&groupRect.transform());
        button.colors.normalColor = normal;
        button.colors.highlightedColor = highlighted;
        labels.push_back(&Panel("Label", {0, 0}, {10, 10}, &button.transform()).gameObject().AddComponent<engine::ui::Text>());
        // Keeps the label out of the pointer's way, so the tap lands on the button under it.
        labels.back()->raycastTarget = false;
        button.gameObject().AddComponent<ButtonInGroup>();
    }
    groupRect.gameObject().AddComponent<ButtonGroup>();   // members first: their colours are recorded
    EXPECT_EQ(labels[0]->color, highlighted) << "enabling the group selects its first member";
    EXPECT_EQ(labels[1]->color, normal);

    Tap({500, 100}, {500, 100});
    // The first label goes back to its own normal colour, which its member recorded earlier.
    EXPECT_EQ(labels[0]->color, normal);
    EXPECT_EQ(labels[1]->color, normal);
    EXPECT_EQ(labels[2]->color, highlighted);
}

TEST_F(ButtonBases, AnEventButtonAnnouncesItsClicksByNameWhileEnabled) {
    auto& button = MakeButton("Share", {100, 100});
    auto& named = button.gameObject().AddComponent<EventButton>();
    named._eventName = "share";
    std::vector<std::string> heard;
    // The event is shared by all event buttons, so a listener tells them apart by the name it
    // receives.
    EventButton::Click->Add(&heard, [&](const std::string& name) { heard.push_back(name); });
    Tap({100, 100}, {100, 100});
    named.SetEnabled(false);
    Tap({100, 100}, {100, 100});
    EXPECT_EQ(heard, std::vector<std::string>{"share"});
}

TEST_F(ButtonBases, ABaseToggleHearsItsToggleOnlyWhileEnabled) {
    auto& toggle = Panel("Loadout", {100, 100}, {100, 100}).gameObject().AddComponent<engine::ui::Toggle>();
    auto& bound = toggle.gameObject().AddComponent<RecordingToggle>();
    // The toggle starts off, so the tap switches it on and gives the first true.
    Tap({100, 100}, {100, 100});
    // A change made by code is heard just like a tap.
    toggle.SetIsOn(false);
    bound.SetEnabled(false);
    // The value does change here, but the disabled component must not record it.
    toggle.SetIsOn(true);
    EXPECT_EQ(bound.values, (std::vector<bool>{true, false}));
}

}  // namespace
