/*
 * Checks the rules shared by the interface widgets: at most one view shows at a time, a disabled
 * or timed-out widget hides its object, and a button announces its id. The view tests run on three
 * views that share the static UIView::sCurrent, which Show moves to the new view and Hide clears
 * only for the view that is current.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/hud/TextComponent.h"
#include "game/hud/UIButton.h"
#include "game/hud/UIExtensions.h"
#include "game/hud/UIView.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;

namespace {

// Returns false so that disabling the component leaves its object active, the exception to what
// widgets do otherwise.
class StaysVisible final : public UIComponent {
public:
    bool AutoGameObjectDeactivation() const override { return false; }
};

// Three views, all active as a scene holds them; each hides itself as it wakes.
class Views : public ::testing::Test {
protected:
    Views() {
        for (const char* name : {"SpawnView", "DeathView", "GameResultsView"})
            views.push_back(&GameObject::Create(name).AddComponent<UIView>());
    }
    int ShownCount() const {
        int shown = 0;
        for (const UIView* v : views) shown += v->IsShowing() ? 1 : 0;
        return shown;
    }

    test::ClientHarness clients{1};
    std::vector<UIView*> views;
};

TEST_F(Views, EveryViewHidesItselfWhenItWakes) {
    EXPECT_EQ(ShownCount(), 0);
    EXPECT_FALSE(*UIView::sCurrent);
}

TEST_F(Views, ShowingAViewHidesTheShownOneFirst) {
    views[0]->Show();
    views[1]->Show();
    EXPECT_EQ(ShownCount(), 1);
    EXPECT_TRUE(views[1]->IsShowing());
    EXPECT_TRUE(UIView::sCurrent->Is(views[1]));

    views[1]->Show();   // already showing: nothing changes
    EXPECT_TRUE(views[1]->IsShowing());
    EXPECT_TRUE(UIView::sCurrent->Is(views[1]));
}

TEST_F(Views, HidingAViewThatIsNotCurrentKeepsTheCurrentOne) {
    views[0]->Show();
    views[2]->Hide();
    EXPECT_TRUE(UIView::sCurrent->Is(views[0]));
    views[0]->Hide();
    EXPECT_FALSE(*UIView::sCurrent);
}

// The current view reads as none right after Destroy, before the frame that tears it down. Showing
// another view afterwards must work although there is no earlier one left to hide.
TEST_F(Views, ADestroyedCurrentViewReadsAsNone) {
    views[0]->Show();
    engine::Object::Destroy(&views[0]->gameObject());
    EXPECT_FALSE(*UIView::sCurrent);
    clients.Step();   // torn down
    views[1]->Show();
    EXPECT_TRUE(views[1]->IsShowing());
    EXPECT_TRUE(UIView::sCurrent->Is(views[1]));
}

TEST_F(Views, DisablingAWidgetHidesItsObjectUnlessItKeepsItVisible) {
    auto& hidden = GameObject::Create("Widget");
    GameObject::Create("Label", &hidden.transform()).AddComponent<engine::ui::Text>();
    auto& widget = hidden.AddComponent<TextComponent>();
    EXPECT_NE(widget.Text(), nullptr) << "found below its object";
    widget.SetEnabled(false);
    EXPECT_FALSE(hidden.activeSelf());

    auto& kept = GameObject::Create("WeaponState");
    kept.AddComponent<StaysVisible>().SetEnabled(false);
    EXPECT_TRUE(kept.activeSelf());
}

// The object starts inactive, so ShowForSeconds has to activate it. It is still shown after 30
// frames and hidden after 61, which puts the end of the second between the two at the harness's
// default frame length.
TEST_F(Views, AWidgetShownForSecondsHidesItselfAfterThem) {
    auto& go = GameObject::Create("Hint");
    auto& widget = go.AddComponent<UIComponent>();
    go.SetActive(false);
    widget.ShowForSeconds(1.f);
    EXPECT_TRUE(go.activeSelf());
    clients.Run(30);
    EXPECT_TRUE(go.activeSelf());
    clients.Run(31);
    EXPECT_FALSE(go.activeSelf());
}

TEST_F(Views, AUIButtonTakesOverItsButtonAndAnnouncesItsId) {
    auto& go = GameObject::Create("Spawn");
    // Inactive while it is put together, so the id is set before the button component wakes on
    // activation.
    go.SetActive(false);
    auto& button = go.AddComponent<engine::ui::Button>();
    int stale = 0;
    button.onClick.Add(&stale, [&] { ++stale; });
    go.AddComponent<UIButton>()._id = UIButton::UIButtonId::Spawn;
    go.SetActive(true);
    std::vector<UIButton::UIButtonId> heard;
    UIButton::Click->Add(&heard, [&](UIButton::UIButtonId id) { heard.push_back(id); });
    button.onClick.Raise();
    // The listener added before activation never runs, because UIButton replaces what the button
    // had.
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(heard, std::vector<UIButton::UIButtonId>{UIButton::UIButtonId::Spawn});

    int replaced = 0;
    // Setting a listener this way also removes the one UIButton installed, so the second click is
    // counted here and no id is announced.
    UIExtensions::SetOnClickListener(button, &replaced, [&] { ++replaced; });
    button.onClick.Raise();
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(heard.size(), 1u) << "the replaced listener is gone";
}

}  // namespace
