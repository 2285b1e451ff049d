/*
 * Checks a ClipPlayer, which plays named clips on one object and writes the local pose of those
 * that have keys. The fixture adds Fire (0.25 s), Pump (0.5 s) and a looping Idle (1 s), and the
 * tests advance by 0.125 s frames to compare what is playing, at what time and with what weight.
 * Play and CrossFade both drop the queue, whereas PlayQueued waits for the running clip or starts
 * at once on an idle player. Starting, stopping and queueing take effect within the call; clip
 * times, fades and clip ends move with the frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "tests/support/ClientHarness.h"

using namespace engine;

namespace {

// Frames of an exact binary length, so clip ends fall on frame boundaries without rounding.
constexpr float kDt = 0.125f;

class ClipPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(TORVEX_TEST_ASSETS_DIR);
        player = &GameObject::Create("ViewModel").AddComponent<ClipPlayer>();
        // In frames, Fire lasts two, Pump four and one pass of Idle eight.
        player->AddClip(AnimationClip::Create(0.25f), "Fire");
        player->AddClip(AnimationClip::Create(0.5f), "Pump");
        player->AddClip(AnimationClip::Create(1.f, /*loop=*/true), "Idle");
    }
    void Frames(int n) { clients.Run(n, kDt); }

    torvex::test::ClientHarness clients{1};
    ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, KeepsClipsInAddedOrderAndReplacesByName) {
    // Adding under a name in use replaces the clip in its old slot: the count stays 3 and Fire
    // keeps index 0.
    player->AddClip(AnimationClip::Create(0.75f), "Fire");
    ASSERT_EQ(player->clipCount(), 3);
    EXPECT_EQ(player->clipName(0), "Fire");
    EXPECT_EQ(player->clipName(2), "Idle");
    EXPECT_FLOAT_EQ(player->length("Fire"), 0.75f);
    // A missing name is not an error: the length is 0, the clip is null, and Play returns false
    // and starts nothing.
    EXPECT_FLOAT_EQ(player->length("Missing"), 0.f);
    EXPECT_EQ(player->GetClip("Missing"), nullptr);
    EXPECT_FALSE(player->Play("Missing"));
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayerTest, QueuedClipStartsTheMomentTheCurrentOneEnds) {
    ASSERT_TRUE(player->Play("Fire"));
    ASSERT_TRUE(player->PlayQueued("Pump"));
    EXPECT_EQ(player->queuedCount(), 1);

    struct Expect {
        float time;
        bool fire, pump;
        float pumpTime;
    };
    // Pump begins at 0.25 s, so at 0.5 s it is 0.25 s in, and at 0.75 s its 0.5 s are over. A clip
    // that has ended reports time 0.
    const Expect frames[] = {
        {0.125f, true, false, 0.f},
        {0.25f, false, true, 0.f},   // the fire clip ends exactly here and the pump begins
        {0.5f, false, true, 0.25f},
        {0.75f, false, false, 0.f},
    };
    // Each row's time must be a multiple of the frame length and later than the row before, since
    // the loop steps forward until it is reached.
    for (const auto& e : frames) {
        while (Time::time() < e.time) Frames(1);
        SCOPED_TRACE("t=" + std::to_string(e.time));
        EXPECT_EQ(player->IsPlaying("Fire"), e.fire);
        EXPECT_EQ(player->IsPlaying("Pump"), e.pump);
        EXPECT_EQ(player->isPlaying(), e.fire || e.pump);
        EXPECT_FLOAT_EQ(player->time("Pump"), e.pumpTime);
    }
    EXPECT_EQ(player->queuedCount(), 0);
}

TEST_F(ClipPlayerTest, QueueingOnAnIdlePlayerStartsAtOnceAndSameClipCanQueueBehindItself) {
    ASSERT_TRUE(player->PlayQueued("Fire"));
    EXPECT_TRUE(player->IsPlaying("Fire"));
    ASSERT_TRUE(player->PlayQueued("Fire"));
    // The first run takes 0.25 s of the 0.375 s, leaving 0.125 s for the second. One more frame
    // completes both.
    Frames(3);   // 0.375: the second run of the clip is under way
    EXPECT_TRUE(player->IsPlaying("Fire"));
    EXPECT_FLOAT_EQ(player->time("Fire"), 0.125f);
    Frames(1);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayerTest, PlayRestartsFromTheBeginningAndDropsTheQueue) {
    player->Play("Fire");
    player->PlayQueued("Pump");
    Frames(1);
    player->Play("Fire");
    EXPECT_FLOAT_EQ(player->time("Fire"), 0.f);
    EXPECT_EQ(player->queuedCount(), 0);
    // The two frames cover the restarted clip's full 0.25 s. Had the queue survived, Pump would be
    // playing now.
    Frames(2);
    EXPECT_FALSE(player->isPlaying()) << "the pump was dropped with the queue";
}

TEST_F(ClipPlayerTest, CrossFadeBlendsWeightsAndStopsTheOthersWhenFadedOut) {
    player->Play("Idle");
    Frames(1);
    player->PlayQueued("Pump");
    // The fade lasts two frames, so the weight of Fire goes from 0 through 0.5 to 1 while Idle
    // gives up the same share.
    ASSERT_TRUE(player->CrossFade("Fire", 0.25f));
    EXPECT_EQ(player->queuedCount(), 0);
    EXPECT_FLOAT_EQ(player->weight("Fire"), 0.f);
    EXPECT_FLOAT_EQ(player->weight("Idle"), 1.f);

    Frames(1);
    EXPECT_FLOAT_EQ(player->weight("Fire"), 0.5f);
    EXPECT_FLOAT_EQ(player->weight("Idle"), 0.5f);
    // Idle is stopped when its fade is complete, not when CrossFade is called.
    EXPECT_TRUE(player->IsPlaying("Idle")) << "a clip fading out still counts as playing";

    Frames(1);
    EXPECT_FALSE(player->IsPlaying("Idle"));
    EXPECT_FALSE(player->IsPlaying("Fire")) << "the fire clip is 0.25 s long and ended with the fade";
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayerTest, SpeedAndTimeScaleSetHowLongAClipPlays) {
    // At double speed the 0.5 s clip needs 0.25 s of game time, which at half time scale is 0.5 s
    // of frames: still playing after three, over after four.
    player->SetSpeed("Pump", 2.f);   // 0.25 s of game time
    Time::SetTimeScale(0.5f);        // 0.5 s of real time
    player->Play("Pump");
    Frames(3);
    EXPECT_TRUE(player->IsPlaying("Pump"));
    Frames(1);
    EXPECT_FALSE(player->IsPlaying("Pump"));

    // A speed change keeps the position reached: 0.125 s into the clip, then held at speed 0.
    Time::SetTimeScale(1.f);
    // The time scale belongs to Time and the speed to the clip, so both are set back before the
    // next part counts frames again.
    player->SetSpeed("Pump", 1.f);
    player->Play("Pump");
    Frames(1);
    // Negative speeds are clamped to 0, so a clip cannot run backwards.
    player->SetSpeed("Pump", -3.f);
    EXPECT_FLOAT_EQ(player->speed("Pump"), 0.f);
    // Ten frames are 1.25 s, far longer than the clip, yet at speed 0 it neither moves nor ends
    // and still counts as playing.
    Frames(10);
    EXPECT_TRUE(player->IsPlaying("Pump"));
    EXPECT_FLOAT_EQ(player->time("Pump"), 0.125f);
}

TEST_F(ClipPlayerTest, LoopingClipsRunUntilStoppedUnlessSetToPlayOnce) {
    player->Play("Idle");
    Frames(12);   // 1.5 s
    EXPECT_TRUE(player->IsPlaying("Idle"));
    // The reported time wraps at the clip's length: 1.5 s into a 1 s loop reads 0.5.
    EXPECT_FLOAT_EQ(player->time("Idle"), 0.5f);

    // The setting overrides the loop flag the clip was created with, so eight frames now end it.
    player->SetPlayOnce("Idle");
    EXPECT_TRUE(player->playOnce("Idle"));
    player->Play("Idle");
    Frames(8);
    EXPECT_FALSE(player->IsPlaying("Idle"));
}

TEST_F(ClipPlayerTest, StoppingOneClipLetsTheQueueGoOnAndStopAllEndsEverything) {
    player->Play("Idle");
    player->PlayQueued("Fire");
    // A looping clip has no end for the queue to wait for, so stopping it is what starts Fire,
    // without a frame in between.
    player->Stop("Idle");
    EXPECT_TRUE(player->IsPlaying("Fire"));
    player->PlayQueued("Pump");
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->queuedCount(), 0);
}

TEST_F(ClipPlayerTest, DisablingThePlayerStopsItsClips) {
    player->Play("Idle");
    player->SetEnabled(false);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayerTest, KeyframedClipsMoveTheLocalPoseAndSampleGivesTheFirstFrame) {
    auto recoil = Resources::Load<AnimationClip>("Animations/Recoil");
    EXPECT_FLOAT_EQ(recoil->length(), 0.5f);
    player->AddClip(recoil, "Recoil");
    Transform& t = player->transform();
    // A position away from the origin shows that keys replace the local position: Sample gives (0,
    // -0.2, 0), with nothing of the (1, 1, 1) left in it.
    t.SetLocalPosition(Vector3(1.f, 1.f, 1.f));

    player->Play("Fire");   // no keys: the pose is left alone
    Frames(1);
    EXPECT_EQ(t.localPosition(), Vector3(1.f, 1.f, 1.f));

    player->Play("Recoil");
    // Writes the pose at the current clip time, here 0, without waiting for a frame.
    player->Sample();
    EXPECT_EQ(t.localPosition(), Vector3(0.f, -0.2f, 0.f));
    Frames(2);   // halfway through, written after the late steps
    EXPECT_EQ(t.localPosition(), Vector3(0.f, -0.1f, 0.f));
    player->Stop();
    Frames(1);
    EXPECT_EQ(t.localPosition(), Vector3(0.f, -0.1f, 0.f)) << "a stopped clip leaves the pose where it was";
}

TEST_F(ClipPlayerTest, BrokenClipFileIsAnErrorNamingFileAndField) {
    try {
        Resources::Load<AnimationClip>("Animations/KeysBackwards");
        FAIL() << "no error";
    } catch (const AssetError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("KeysBackwards.json"), std::string::npos) << message;
        // Key times must not run backwards, and the index points at the second key, the first one
        // out of order.
        EXPECT_NE(message.find("positionKeys[1].time"), std::string::npos) << message;
    }
}

}  // namespace
