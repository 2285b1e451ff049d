// Name labels and the enemy radar in a training match reached as a player reaches it: from the main
// screen by pointer events. The bots' labels are what the player reads; this checks them against the
// geometry the player sees (range, what is in front, what a wall covers).
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/hud/LabelAnchor.h"
#include "game/hud/LabelSystem.h"
#include "game/hud/SpawnView.h"
#include "game/scenes/LabelsBuilder.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "game/scenes/SpawnViewBuilder.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/MatchFlow.h"
#include "tests/support/SpawnFlow.h"

using namespace torvex;
using engine::Vector2;
using engine::Vector3;
using torvex::test::Shown;

namespace {

// Checks the bots' name labels and the enemy radar in a live training match. The first test works
// out for each bot, frame by frame, whether it is in range, on screen and unobstructed, and judges
// its label only after that state has held for kSettled seconds. The second buys the radar before
// spawning and expects the labels to stay forced throughout the life. The fixture's helpers keep
// the match going by pressing SPAWN after a death and turn the view by dragging on the look pad.
constexpr int kRoundSeconds = 180;
constexpr float kSettled = 1.2f;   // longer than a wall test's hold, so the label must agree with the view

class LabelsInTraining : public ::testing::Test {
protected:
    LabelsInTraining() {
        test::PrepareMatchFlow(kRoundSeconds);
        clients.engine().scenes().LoadNow("ShopScene");
    }
    // SPAWN whenever the spawn view shows (at the start and after each death).
    void StepAndRespawn() {
        if (Shown(MainSceneBuilder::kSpawnButton)) test::Press(MainSceneBuilder::kSpawnButton);
        clients.Step();
    }
    // Turns the view by dragging a free point of the look pad.
    void Look(float pixels) {
        auto* rect = engine::GameObject::Find("LookPad")->GetComponent<engine::ui::RectTransform>();
        const auto c = rect->GetWorldCorners();
        // The point lies 15% across and 85% up the pad: on a pad of 1000 by 600 with its corner at
        // the origin, that is (150, 510).
        const Vector2 from(c[0].x + (c[2].x - c[0].x) * 0.15f, c[0].y + (c[2].y - c[0].y) * 0.85f);
        engine::ui::Input::PointerDown(2, from);
        StepAndRespawn();
        // Ten equal moves, one per frame, so a drag of 180 pixels advances 18 at a time. With the
        // frames for press and release a turn takes 12 steps.
        for (int i = 1; i <= 10; ++i) {
            engine::ui::Input::PointerMove(2, from + Vector2(pixels * static_cast<float>(i) / 10.f, 0.f));
            StepAndRespawn();
        }
        engine::ui::Input::PointerUp(2, from + Vector2(pixels, 0.f));
        StepAndRespawn();
    }
    // A hidden label is recognised by its position, not by an inactive object; the comparison is
    // exact and uses x and y only.
    static bool Parked(const LabelAnchor& anchor) {
        return anchor.LabelRect->anchoredPosition() == Vector2(LabelSystem::HiddenPosition.x, LabelSystem::HiddenPosition.y);
    }

    test::ClientHarness clients{1};
};

TEST_F(LabelsInTraining, ABotsLabelShowsOverItInRangeAndSightAndTheRadarRunsAfterTheSpawn) {
    ASSERT_TRUE(clients.RunUntil([] { return Shown(ShopSceneBuilder::kTrainingEasyButton); }, 60 * 600));
    clients.RunFor(2.1f);
    ASSERT_TRUE(test::Press(ShopSceneBuilder::kTrainingEasyButton));
    ASSERT_TRUE(clients.RunUntil([] { return Shown(MainSceneBuilder::kSpawnButton); }, 60 * 20));
    // Uses StepAndRespawn because the first presses on SPAWN may not take; it gives up after 300
    // frames.
    for (int i = 0; i < 60 * 5 && !PawnMovement::Local(); ++i) StepAndRespawn();
    ASSERT_NE(PawnMovement::Local(), nullptr);

    // Just after the spawn the radar forces every label and its icon is filled.
    auto* labels = engine::Object::FindObjectOfType<LabelSystem>();
    ASSERT_NE(labels, nullptr);
    clients.RunFor(0.6f);
    EXPECT_TRUE(labels->ForceShowAll);
    auto* icon = engine::GameObject::Find(LabelsBuilder::kRadarIcon)->GetComponent<engine::ui::Image>();
    EXPECT_GT(icon->fillAmount(), 0.5f);
    EXPECT_FALSE(PawnMovement::Local()->GetComponent<PawnInfo>()->_labelAnchor->LabelRect) << "no label on the own pawn";
    // With the 0.6 seconds above this makes 5.6 since the spawn, just past the radar's five.
    // RunFor does not press SPAWN, so no new life can restart the radar meanwhile.
    clients.RunFor(5.f);
    EXPECT_FALSE(labels->ForceShowAll) << "five seconds after the spawn the radar is off";
    EXPECT_EQ(icon->fillAmount(), 0.f);

    // Watch the bots, turning now and then, until one has stood in range and in sight long enough.
    std::map<const LabelAnchor*, float> seenSince, coveredSince;
    bool checkedShown = false;
    // Counted for the report only: whether a bot stands behind a wall long enough depends on how
    // the match goes.
    int checkedCovered = 0;
    for (int frame = 0; frame < 60 * 90 && !checkedShown; ++frame) {
        // Turns at frames 239, 479 and so on. The steps taken inside Look are not counted by
        // frame.
        if (frame % (60 * 4) == 60 * 4 - 1) Look(180.f);
        StepAndRespawn();
        const engine::Camera* camera = engine::Camera::main();
        // While the radar forces the labels, or without a camera or pawn, the range and wall rules
        // cannot be judged. Clearing both maps makes every bot start its wait afresh afterwards.
        if (!camera || labels->ForceShowAll || !PawnMovement::Local()) {
            seenSince.clear();
            coveredSince.clear();
            continue;
        }
        const float now = engine::Time::time();
        const Vector3 eye = camera->transform().position();
        // The canvas scale is handed to WorldToScreen so that its result can be compared with the
        // label's anchoredPosition.
        const float scale = engine::GameObject::Find(LabelsBuilder::kCanvas)->GetComponent<engine::ui::Canvas>()->scaleFactor();
        for (PawnInfo* pawn : engine::Object::FindObjectsOfType<PawnInfo>()) {
            if (!pawn->View || !pawn->View->isBot || !pawn->_labelAnchor) continue;
            const LabelAnchor& anchor = *pawn->_labelAnchor;
            ASSERT_TRUE(anchor.LabelRect) << "every bot has a label";
            const Vector3 at = anchor.transform().position();
            const std::optional<Vector2> screen = LabelSystem::WorldToScreen(*camera, at, scale);
            const bool inRange = (at - eye).magnitude() <= 100.f;
            const bool covered = LabelSystem::IsPointBehindWall(eye, at);
            const bool inSight = inRange && screen && !covered;
            // try_emplace keeps the first time and a single failing frame erases it, so the
            // difference measures unbroken sight. A bot seen from 10.0 is judged at 11.2, but one
            // lost at 11.0 starts over.
            if (inSight) seenSince.try_emplace(&anchor, now); else seenSince.erase(&anchor);
            // Range and screen position are required here too, so that the wall is the only one of
            // the three conditions that can explain a hidden label.
            if (inRange && screen && covered) coveredSince.try_emplace(&anchor, now); else coveredSince.erase(&anchor);

            // count comes first because operator[] would insert a missing bot with time 0, which
            // would look like very long sight.
            if (seenSince.count(&anchor) && now - seenSince[&anchor] >= kSettled) {
                ASSERT_FALSE(Parked(anchor)) << "a bot in range and sight has its label";
                EXPECT_NEAR(anchor.LabelRect->anchoredPosition().x, screen->x, 1.f) << "over the bot";
                EXPECT_NEAR(anchor.LabelRect->anchoredPosition().y, screen->y, 1.f);
                checkedShown = true;
            }
            if (coveredSince.count(&anchor) && now - coveredSince[&anchor] >= kSettled) {
                EXPECT_TRUE(Parked(anchor)) << "a bot behind a wall has no label";
                ++checkedCovered;
                // Restarts the wait, so a bot that stays covered is checked again after another
                // kSettled seconds and not on every frame.
                coveredSince.erase(&anchor);
            }
        }
    }
    // Without this a match in which no bot was ever judged would pass.
    EXPECT_TRUE(checkedShown) << "no bot stood in range and sight for " << kSettled << " s";
    RecordProperty("coveredChecks", checkedCovered);
}

TEST_F(LabelsInTraining, TheRadarBoughtBeforeTheSpawnForcesTheLabelsForTheWholeLife) {
    ASSERT_TRUE(clients.RunUntil([] { return Shown(ShopSceneBuilder::kTrainingEasyButton); }, 60 * 600));
    clients.RunFor(2.1f);
    ASSERT_TRUE(test::Press(ShopSceneBuilder::kTrainingEasyButton));
    ASSERT_TRUE(clients.RunUntil([] { return Shown(MainSceneBuilder::kSpawnButton); }, 60 * 20));
    // Bought while the spawn view is still up, since the purchase counts for the life that begins
    // next.
    ASSERT_TRUE(clients.RunUntil(test::TapUntilBought(SpawnViewBuilder::kRadarButton, &SpawnView::RadarBought), 60 * 5));
    ASSERT_TRUE(clients.RunUntil(test::TapSpawnUntilThePawnLives, 60 * 5));
    PawnMovement* pawn = PawnMovement::Local();
    pawn->GetComponent<PawnHealth>()->_invincible = true;   // the bots may not end the life early
    auto* labels = engine::Object::FindObjectOfType<LabelSystem>();
    ASSERT_NE(labels, nullptr);
    auto* icon = engine::GameObject::Find(LabelsBuilder::kRadarIcon)->GetComponent<engine::ui::Image>();
    // Eight seconds outlast the five that the radar runs after an ordinary spawn, so labels still
    // forced at the end come from the purchase. A changed local pawn ends the loop early.
    for (int i = 0; i < 60 * 8 && PawnMovement::Local() == pawn; ++i) {
        clients.Step();
        ASSERT_TRUE(labels->ForceShowAll) << "the bought radar holds for the whole life, " << i << " frames in";
    }
    // Catches that early exit, which would otherwise pass with fewer frames checked.
    ASSERT_EQ(PawnMovement::Local(), pawn) << "the life lasted the eight seconds";
    EXPECT_EQ(icon->fillAmount(), 1.f) << "its icon stays full";
}

}  // namespace
