/*
 * Puts the local pawn in front of one Map1 ladder, drives it up with simulated input axes and
 * checks where it ends. A team must be assigned before the spawn, and the pawn must exist before
 * it can be steered, so both waits step frames up to a limit.
 */
#include <gtest/gtest.h>

#include "engine/net/Network.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/foundation/SceneNames.h"
#include "game/foundation/TouchInput.h"
#include "game/match/TeamSpawning.h"
#include "game/scenes/GameSetup.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::Vector3;

namespace {

constexpr int kFps = 60;

void SetAxes(float vertical, float mouseX) {
    TouchInput::SetAxis("Horizontal", 0.f);
    TouchInput::SetAxis("Vertical", vertical);
    TouchInput::SetAxis("Mouse X", mouseX);
    TouchInput::SetAxis("Mouse Y", 0.f);
    TouchInput::SetButton("Jump", false);
}

}  // namespace

// Map1's west deck ladder: its foot at (-15.4, 0, -6), facing -X, up 6 to the deck.
TEST(MapLadder, TheLocalPawnClimbsMap1sWestLadderOntoTheDeck) {
    test::ClientHarness clients{1};
    GameSetup::RegisterAll();
    engine::net::Network::SetOfflineMode(true);
    clients.engine().scenes().LoadNow(SceneNames::Map(1));
    engine::net::Network::CreateRoom("", engine::net::RoomOptions{});
    for (int i = 0; i < 60 && TeamSpawning::LocalPlayerTeam() == Team::Unassigned; ++i) clients.Step();
    TeamSpawning::Instance()->Spawn();
    for (int i = 0; i < 60 && !PawnMovement::Local(); ++i) clients.Step();
    PawnMovement* pawn = PawnMovement::Local();
    ASSERT_NE(pawn, nullptr);
    clients.Run(30);

    // Turn to face -X, then stand two units in front of the ladder's foot.
    SetAxes(0.f, 270.f - pawn->transform().eulerAngles().y);
    clients.Step();
    // The turn is meant for a single frame: from a yaw of 180 the call above asks for 270 - 180 =
    // 90 degrees, and leaving it set would ask for 90 more.
    SetAxes(0.f, 0.f);
    pawn->ForcePosition({-13.4f, 0.05f, -6.f});
    clients.Run(kFps);
    SetAxes(1.f, 0.f);
    for (int i = 0; i < 3 * kFps && !pawn->IsOnLadder(); ++i) clients.Step();
    ASSERT_TRUE(pawn->IsOnLadder());
    // Forward stays held until the pawn leaves the ladder or 600 frames pass; the height check
    // below tells a finished climb from a drop back to the ground.
    for (int i = 0; i < 10 * kFps && pawn->IsOnLadder(); ++i) clients.Step();
    SetAxes(0.f, 0.f);
    clients.Run(kFps);
    EXPECT_FALSE(pawn->IsOnLadder());
    EXPECT_TRUE(pawn->IsGrounded());
    EXPECT_NEAR(pawn->Position().y, 6.05f, 0.05f) << "on the deck";
    EXPECT_LT(pawn->Position().x, -16.f) << "pushed onto the deck";
}
