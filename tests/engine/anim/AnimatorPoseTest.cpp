/*
 * Checks how an Animator turns float parameters, layer weights and triggers into local bone poses.
 * The fixture builds a small skeleton with a known resting pose and gives its animator a
 * controller from the test assets; each test then sets parameters, runs 0.05 s frames and compares
 * the bones. Expected rotations are the resting rotation multiplied by the clip's turn, compared
 * as an angle in degrees. Two tests work without the skeleton: one computes blend weights on a
 * tree built by hand, the other reads clip files and samples them directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "tests/support/ClientHarness.h"

using namespace engine;

namespace {

// Frame counts below convert at 20 frames a second: 5 frames are 0.25 s, 30 are 1.5 s and 40 are 2
// s.
constexpr float kDt = 0.05f;
const int kSpeedX = Animator::StringToHash("SpeedX");
const int kSpeedZ = Animator::StringToHash("SpeedZ");
const int kDrop = Animator::StringToHash("Drop");

// Degrees between a bone's local rotation and Euler(x, y, z).
float Off(const Transform& bone, float x, float y = 0.f, float z = 0.f) {
    return Quaternion::Angle(bone.localRotation(), Quaternion::Euler(x, y, z));
}

// A body Hips → Leg and Hips → Arm → Hand under an animator with the posed test controller, headless.
class AnimatorPose : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(TORVEX_TEST_ASSETS_DIR);
        auto& body = GameObject::Create("Body");
        hips = &GameObject::Create("Hips", &body.transform()).transform();
        // The drop test measures the hips against this height of 1, and the disabling test expects
        // exactly this position back.
        hips->SetLocalPosition(Vector3(0.f, 1.f, 0.f));
        leg = &GameObject::Create("Leg", hips).transform();
        leg->SetLocalPosition(Vector3(0.1f, 0.f, 0.f));
        leg->SetLocalRotation(Quaternion::Euler(0.f, 0.f, 5.f));   // a resting turn the clips add to
        arm = &GameObject::Create("Arm", hips).transform();
        hand = &GameObject::Create("Hand", arm).transform();
        animator = &body.AddComponent<Animator>();
        // The reference is kept in the fixture so that a test can hand the very same controller to
        // the animator a second time.
        controller = Resources::Load<AnimatorController>("Animators/Posed");
        animator->SetController(controller);
    }
    void Frames(int n = 1) { clients.Run(n, kDt); }

    // Members are destroyed in reverse order, so the controller reference is released before the
    // harness goes. The raw pointers between them own nothing.
    torvex::test::ClientHarness clients{1};
    Transform* hips = nullptr;
    Transform* leg = nullptr;
    Transform* arm = nullptr;
    Transform* hand = nullptr;
    Animator* animator = nullptr;
    AssetRef<AnimatorController> controller;
};

TEST(BlendTree2D, WeighsMotionsByTheirBands) {
    AnimatorController::BlendTree tree;
    // Weights come back in the order the motions are added here: centre, ahead, back, right.
    for (const Vector2 p : {Vector2(0.f, 0.f), Vector2(0.f, 2.f), Vector2(0.f, -2.f), Vector2(2.f, 0.f)})
        tree.motions.push_back({nullptr, p});
    struct Case {
        Vector2 at;
        std::vector<float> weights;
    };
    // Weights follow the distance between neighbouring motions: (0, -1.5) lies three quarters of
    // the way from the centre to (0, -2), giving 0.75 to the back motion and leaving 0.25 for the
    // centre.
    const Case cases[] = {
        {{0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}},   {{0.f, 2.f}, {0.f, 1.f, 0.f, 0.f}},
        {{0.f, 1.f}, {0.5f, 0.5f, 0.f, 0.f}}, {{0.f, -1.5f}, {0.25f, 0.f, 0.75f, 0.f}},
        {{1.f, 0.f}, {0.5f, 0.f, 0.f, 0.5f}}, {{0.f, 9.f}, {0.f, 1.f, 0.f, 0.f}},   // beyond the last: held
    };
    std::vector<float> out;
    for (const auto& c : cases) {
        tree.Weights(c.at, out);
        // A fatal check, because the loop below indexes the expected weights by the size of the
        // result. The vector is reused between cases, so Weights must replace its contents and not
        // append.
        ASSERT_EQ(out.size(), c.weights.size());
        float sum = 0.f;
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_NEAR(out[i], c.weights[i], 1e-4f) << "at (" << c.at.x << ", " << c.at.y << ") motion " << i;
            sum += out[i];
        }
        EXPECT_NEAR(sum, 1.f, 1e-5f);
    }
}

TEST_F(AnimatorPose, BlendsClipsByTheTwoSpeedsOnTopOfTheRestingPose) {
    Frames(2);
    EXPECT_LT(Off(*leg, 0.f, 0.f, 5.f), 0.1f) << "standing still: the rest clip keys no turn";
    animator->SetFloat(kSpeedZ, 2.f);
    Frames();
    // The resting turn stands on the left, so the clip's -40 degrees about x apply in the bone's
    // already rested frame. Swapping the factors would give a different rotation.
    EXPECT_LT(Quaternion::Angle(leg->localRotation(), Quaternion::Euler(0.f, 0.f, 5.f) * Quaternion::Euler(-40.f, 0.f, 0.f)), 0.1f);
    animator->SetFloat(kSpeedZ, -1.f);
    Frames();
    EXPECT_LT(Quaternion::Angle(leg->localRotation(), Quaternion::Euler(0.f, 0.f, 5.f) * Quaternion::Euler(20.f, 0.f, 0.f)), 0.1f)
        << "half way to the back motion";
    EXPECT_EQ(leg->localPosition(), Vector3(0.1f, 0.f, 0.f)) << "no position keys: the bone stays where it rests";
}

TEST_F(AnimatorPose, MaskedLayerPosesOnlyItsBonesBlendedByItsWeight) {
    animator->SetFloat(kSpeedZ, 2.f);
    Frames(2);
    EXPECT_LT(Off(*arm, -90.f), 0.1f) << "the upper layer holds the arm up";
    EXPECT_LT(Off(*hand, 0.f), 0.1f) << "a bone below the mask that no clip keys stays at rest";
    EXPECT_LT(Quaternion::Angle(leg->localRotation(), Quaternion::Euler(0.f, 0.f, 5.f) * Quaternion::Euler(-40.f, 0.f, 0.f)), 0.1f)
        << "the upper layer's own leg key lies outside its mask";
    animator->SetLayerWeight(1, 0.f);
    Frames();
    EXPECT_LT(Off(*arm, 0.f, 0.f, 30.f), 0.1f) << "weight 0: the walk's arm shows";
    animator->SetLayerWeight(1, 0.5f);
    Frames();
    // The arm's two poses, -90 degrees about x and 30 about z, are roughly 94 degrees apart. An
    // even mix is therefore about 47 from each, and the bound of 20 only asks that neither pose
    // dominates.
    EXPECT_GT(Off(*arm, 0.f, 0.f, 30.f), 20.f);
    EXPECT_GT(Off(*arm, -90.f), 20.f);
}

TEST_F(AnimatorPose, TransitionWithADurationCrossFadesIntoTheNextState) {
    animator->SetFloat(kSpeedZ, 2.f);
    Frames(2);
    animator->SetTrigger(kDrop);
    Frames(5);   // a quarter second into a half-second fade
    const float fromWalk = Quaternion::Angle(leg->localRotation(), Quaternion::Euler(0.f, 0.f, 5.f) * Quaternion::Euler(-40.f, 0.f, 0.f));
    EXPECT_GT(fromWalk, 1.f);
    // The hips go from their resting height of 1 to 0.2 at the end of the drop, so a fade in
    // progress must lie strictly between the two.
    EXPECT_GT(hips->localPosition().y, 0.2f) << "part of the way down only";
    EXPECT_LT(hips->localPosition().y, 1.f);
    Frames(40);   // past the end of the drop, which does not loop
    EXPECT_NEAR(hips->localPosition().y, 0.2f, 1e-4f);
    EXPECT_LT(Quaternion::Angle(leg->localRotation(), Quaternion::Euler(0.f, 0.f, 5.f) * Quaternion::Euler(-60.f, 0.f, 0.f)), 0.1f);
}

TEST_F(AnimatorPose, TakingTheControllerInUseAgainChangesNothing) {
    animator->SetFloat(kSpeedZ, 2.f);
    Frames(2);
    animator->SetTrigger(kDrop);
    Frames();
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Drop"));
    // The state, the speed and this weight have all been moved away from where they started, so a
    // restart caused by the next call would show in the checks below.
    animator->SetLayerWeight(1, 0.f);
    animator->SetController(controller);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Drop"));
    EXPECT_FLOAT_EQ(animator->GetFloat(kSpeedZ), 2.f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.f);
}

TEST_F(AnimatorPose, DisablingPutsTheBonesBackAtRest) {
    animator->SetFloat(kSpeedZ, 2.f);
    animator->SetTrigger(kDrop);
    Frames(30);
    animator->SetEnabled(false);
    // No frame runs between disabling and these checks, so SetEnabled itself has to restore the
    // pose. The comparison is exact because the stored position is put back, not computed.
    EXPECT_EQ(hips->localPosition(), Vector3(0.f, 1.f, 0.f));
    EXPECT_LT(Off(*leg, 0.f, 0.f, 5.f), 0.01f);
    EXPECT_LT(Off(*arm, 0.f), 0.01f);
    animator->SetEnabled(true);
    Frames(2);
    EXPECT_LT(Off(*arm, -90.f), 0.1f) << "enabled again, it poses from the resting pose it kept";
}

TEST(AnimationClipFile, BoneTracksAreCheckedWhenRead) {
    torvex::test::ClientHarness clients{1};
    Resources::SetRoot(TORVEX_TEST_ASSETS_DIR);
    const auto clip = Resources::Load<AnimationClip>("Animations/PoseDrop");
    ASSERT_EQ(clip->boneTracks().size(), 2u);
    EXPECT_EQ(clip->boneTracks()[0].bone, "Hips");
    // The track holds an offset from the resting position, not a position: halfway through, the
    // hips are 0.4 below rest.
    EXPECT_EQ(AnimationClip::SamplePosition(clip->boneTracks()[0], 0.5f), Vector3(0.f, -0.4f, 0.f));
    EXPECT_FLOAT_EQ(clip->WrapTime(3.f), 1.f) << "a clip that does not loop holds its end";
    // A looping clip drops its completed passes instead, so 2.25 s leaves 0.25 s.
    EXPECT_FLOAT_EQ(Resources::Load<AnimationClip>("Animations/PoseRest")->WrapTime(2.25f), 0.25f);
}

}  // namespace
