#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/pawn/FPCamera.h"
#include "game/character/pawn/PawnVisibility.h"
#include "game/match/TeamSpawning.h"
#include "tests/engine/render/PlainVisibility.h"
#include "tests/game/character/pawn/RoundRoom.h"

using namespace torvex;
using engine::GameObject;

namespace {

// Two clients in Map1; client 1's pawns are remote ones on client 0.
class PawnVisibilityInMap : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(round.Start()); }
    test::RoomHarness& room() { return round.room(); }

    // Spawns client 1's pawn; its body on client 0.
    GameObject* SpawnRemoteBody() {
        const int viewId = round.Spawn(1);
        return room().On(0, [&] { return test::RoundRoom::Body(viewId); });
    }

    // Frames in which client 0's camera (holding the map's starting pose while it has no pawn) turns
    // round on the spot, so the remote pawn passes in and out of its view: every part's answer and the
    // pawn's are the plain ones of the rendered frame.
    void ExpectPlainAnswersWhileTheCameraTurns(GameObject& body, int& seenFrames, int& unseenFrames) {
        for (int frame = 0; frame < 48; ++frame) {
            room().On(0, [&] {
                GameObject* pose = GameObject::FindWithTag(FPCamera::kCameraInitTag);
                ASSERT_NE(pose, nullptr);
                const float pitch = pose->transform().eulerAngles().x;
                pose->transform().SetEulerAngles({pitch, 15.f * static_cast<float>(frame), 0.f});
            });
            room().Step();
            room().On(0, [&] {
                bool any = false;
                for (auto* part : body.GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
                    const bool want = test::PlainVisibility(*part);
                    EXPECT_EQ(part->isVisible(), want) << "frame " << frame << ", " << part->gameObject().name();
                    any = any || want;
                }
                EXPECT_EQ(body.GetComponent<PawnVisibility>()->IsVisible(), any) << "frame " << frame;
                (any ? seenFrames : unseenFrames) += 1;
            });
        }
    }

    test::RoundRoom round{2};
};

TEST_F(PawnVisibilityInMap, ARemotePawnsAnswersAreThoseOfTheRenderedFrameInEveryLifeOfItsPooledBody) {
    GameObject* first = SpawnRemoteBody();
    ASSERT_NE(first, nullptr);
    engine::Handle<GameObject> body(first);
    int seen = 0, unseen = 0;
    ExpectPlainAnswersWhileTheCameraTurns(*body, seen, unseen);

    // The body goes back to the pool and the next pawn of that client wears it again.
    room().On(1, [] { TeamSpawning::Instance()->DestroyLocalPlayer(); });
    ASSERT_TRUE(room().RunUntil([&] { return room().On(0, [&] { return !body->activeSelf(); }); }));
    room().On(0, [&] { EXPECT_FALSE(body->GetComponent<PawnVisibility>()->IsVisible()) << "a parked body is not seen"; });
    GameObject* second = SpawnRemoteBody();
    ASSERT_EQ(second, body.get()) << "the pool hands the same body out again";
    ExpectPlainAnswersWhileTheCameraTurns(*body, seen, unseen);
    EXPECT_GT(seen, 4);
    EXPECT_GT(unseen, 4);
}

}  // namespace
