/*
 * Checks small components by driving real game objects and reading back the state they change. A
 * component added to an active object wakes inside AddComponent, so fields written afterwards miss
 * whatever it did on waking. Tests that need a field in place first switch the object off, add and
 * configure the component, then switch it on. Frame-driven behaviour needs the harness, which
 * advances time through Step or Run.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/AlphaFromObject.h"
#include "game/foundation/DisableOnAwake.h"
#include "game/foundation/HideOnStart.h"
#include "game/foundation/RotateObject.h"
#include "game/foundation/SetCanvasSortingOrder.h"
#include "game/foundation/SetLocalTransformOnEnable.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::Vector3;

namespace {

class SmallBehaviours : public ::testing::Test {
protected:
    test::ClientHarness clients{1};
};

TEST_F(SmallBehaviours, CanvasOrderIsSetOnTheFirstEnableOnly) {
    auto& go = GameObject::Create("Hud");
    auto& canvas = go.AddComponent<engine::ui::Canvas>();
    auto& order = go.AddComponent<SetCanvasSortingOrder>();
    EXPECT_EQ(canvas.sortingOrder, 0) << "the field was still 0 when it woke";
    order.SetEnabled(false);
    // Too late to matter: the first enable already ran inside AddComponent with 0, and the second
    // enable must not apply this 5.
    order._sortingOrder = 5;
    order.SetEnabled(true);
    EXPECT_EQ(canvas.sortingOrder, 0);

    auto& other = GameObject::Create("Popup");
    other.SetActive(false);
    auto& otherCanvas = other.AddComponent<engine::ui::Canvas>();
    auto& otherOrder = other.AddComponent<SetCanvasSortingOrder>();
    otherOrder._sortingOrder = -3;
    other.SetActive(true);
    EXPECT_EQ(otherCanvas.sortingOrder, -3);
    otherCanvas.sortingOrder = 9;
    other.SetActive(false);
    other.SetActive(true);
    EXPECT_EQ(otherCanvas.sortingOrder, 9) << "a later change survives re-enabling";
}

TEST_F(SmallBehaviours, LocalPoseIsRestoredAtEveryEnable) {
    auto& go = GameObject::Create("Preview");
    go.SetActive(false);
    auto& pose = go.AddComponent<SetLocalTransformOnEnable>();
    pose._localPosition = {1, 2, 3};
    pose._localEulers = {0, 90, 0};
    pose._localScale = {2, 2, 2};
    go.SetActive(true);
    // Position and scale are moved away on purpose, so matching values further down can only come
    // from the second enable.
    go.transform().SetLocalPosition(Vector3::zero);
    go.transform().SetLocalScale(Vector3::one);
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_TRUE(go.transform().localPosition() == Vector3(1, 2, 3));
    EXPECT_TRUE(go.transform().localScale() == Vector3(2, 2, 2));
    // A yaw of 90 degrees swings forward onto right, so this shows that the Euler angles were
    // applied too.
    EXPECT_TRUE(go.transform().forward() == Vector3::right);
}

TEST_F(SmallBehaviours, RotateObjectTurnsAboutItsOwnUpAxisAtItsSpeed) {
    auto& go = GameObject::Create("Coin");
    go.transform().SetLocalEulerAngles({90, 0, 0});   // lying down: its own up is the world's forward
    go.AddComponent<RotateObject>();
    clients.Run(18, 0.25f);   // 20 degrees a second for 4.5 s
    // The spin is multiplied on the right of the starting pose, which makes it a turn about the
    // object's own up. The opposite order would turn about the world's up and give a different
    // right vector.
    const Vector3 expectedRight = engine::Quaternion::Euler(90, 0, 0) * engine::Quaternion::Euler(0, 90, 0) * Vector3::right;
    EXPECT_TRUE(go.transform().right() == expectedRight);
}

TEST_F(SmallBehaviours, ATextTakesTheAlphaOfAnotherImageAndKeepsItsColour) {
    auto& image = GameObject::Create("Panel").AddComponent<engine::ui::Image>();
    image.color = {0, 0, 0, 0.25f};
    auto& text = GameObject::Create("Tip").AddComponent<engine::ui::Text>();
    text.color = {1, 0.5f, 0, 1};
    // The source image is assigned after the component woke, so it has to be picked up during the
    // step.
    text.gameObject().AddComponent<AlphaFromObject>()._other = &image;
    clients.Step();
    EXPECT_EQ(text.color, engine::Color(1, 0.5f, 0, 0.25f));
}

TEST_F(SmallBehaviours, DisableOnAwakeHidesAtOnceAndHideOnStartBeforeTheFirstFrameStep) {
    auto& early = GameObject::Create("Early");
    early.AddComponent<DisableOnAwake>();
    EXPECT_FALSE(early.activeSelf());
    auto& late = GameObject::Create("Late");
    late.AddComponent<HideOnStart>();
    EXPECT_TRUE(late.activeSelf());
    clients.Step();
    EXPECT_FALSE(late.activeSelf());
}

}  // namespace
