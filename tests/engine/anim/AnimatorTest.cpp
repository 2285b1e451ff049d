/*
 * Checks the Animator's state machine with controllers loaded from the test assets: entering
 * default states, following transitions, keeping triggers, swapping controllers, and reporting
 * mistakes in controller files. States are entered while a frame runs, so a test sets parameters,
 * advances one or more 0.125 s frames and then reads the state. Two behaviours, registered by name
 * for the controller files to use, report back through globals because the tests hold no pointer
 * to their instances. One global collects each recorded entry in order, the other holds a
 * controller to swap in from inside a callback, and both are reset before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "tests/support/ClientHarness.h"

using namespace engine;

namespace {

// A power of two, so sums of frames are exact: 0.25 s is two frames and 0.5 s is four, with no
// rounding at the moment a state ends.
constexpr float kDt = 0.125f;

struct Entry {
    std::string state;
    std::string tag;
    int layer;
    // Memberwise equality lets a test compare a whole list of entries at once, order included.
    bool operator==(const Entry&) const = default;
};
std::vector<Entry> gEntries;
AssetRef<AnimatorController> gSwapTo;

class RecordEntry final : public AnimatorStateBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo& state, int layer) override {
        // The name and tag are copied into strings of their own, so a recorded entry does not
        // depend on the controller that was in use at the time.
        gEntries.push_back({std::string(state.name), std::string(state.tag), layer});
    }
};

// Swaps the animator's controller from inside the enter callback, once.
class SwapOnEnter final : public AnimatorStateBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
        // The exchange empties the global before SetController is called, so a later enter
        // callback finds null and does not swap again.
        if (auto next = std::exchange(gSwapTo, nullptr)) animator.SetController(next);
        touched = true;   // the behaviour must still be alive after the swap
    }
    bool touched = false;
};

const int kSpeed = Animator::StringToHash("Speed");
const int kIsClimbing = Animator::StringToHash("IsClimbing");
const int kShot = Animator::StringToHash("Shot");
const int kDeath = Animator::StringToHash("Death");

class AnimatorTest : public ::testing::Test {
protected:
    // Runs once, before the first SetUp. The names must be registered before a controller using
    // them is loaded, since an unregistered behaviour is a load error, as the last test shows.
    static void SetUpTestSuite() {
        AnimatorStateBehaviour::Register<RecordEntry>("RecordEntry");
        AnimatorStateBehaviour::Register<SwapOnEnter>("SwapOnEnter");
    }
    void SetUp() override {
        Resources::SetRoot(TORVEX_TEST_ASSETS_DIR);
        gEntries.clear();
        gSwapTo = nullptr;
        animator = &GameObject::Create("Body").AddComponent<Animator>();
        animator->SetController(Resources::Load<AnimatorController>("Animators/Soldier"));
    }
    // Runs while the harness member still exists, so a controller left in the global by a test
    // that never swapped it in is released before the harness is destroyed.
    void TearDown() override { gSwapTo = nullptr; }
    std::string State(int layer = 0) const { return std::string(animator->GetCurrentAnimatorStateInfo(layer).name); }
    void Frames(int n = 1) { clients.Run(n, kDt); }

    torvex::test::ClientHarness clients{1};
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EntersEveryLayersDefaultStateInTheFirstFrameWithItsTag) {
    EXPECT_EQ(State(), "") << "nothing is entered before the frame runs";
    Frames();
    // Layer 0 is entered before layer 1, and the list comparison fixes that order.
    EXPECT_EQ(gEntries, (std::vector<Entry>{{"Idle", "Calm", 0}, {"Aim", "Aiming", 1}}));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Calm"));
}

TEST_F(AnimatorTest, TransitionsFollowFloatBoolAndTriggerParameters) {
    Frames();
    struct Step {
        const char* what;
        void (*act)(Animator&);
        const char* state;
    };
    // The steps share one animator, so each starts in the state the previous one left and their
    // order matters. The shot state is entered in one frame, is 0.125 s old after the next, and
    // reaches 0.25 s in the one after that. The last step also raises the speed, which alone would
    // lead from Idle to Run, so the any-state transition has to win.
    const Step steps[] = {
        {"speed above the threshold", [](Animator& a) { a.SetFloat(kSpeed, 1.f); }, "Run"},
        {"speed below it again", [](Animator& a) { a.SetFloat(kSpeed, 0.f); }, "Idle"},
        {"climbing", [](Animator& a) { a.SetBool(kIsClimbing, true); }, "Climb"},
        {"climbing ends", [](Animator& a) { a.SetBool(kIsClimbing, false); }, "Idle"},
        {"a shot", [](Animator& a) { a.SetTrigger(kShot); }, "Shoot"},
        {"the shot state is not over", [](Animator&) {}, "Shoot"},
        {"its 0.25 s have passed", [](Animator&) {}, "Idle"},
        {"death from any state", [](Animator& a) { a.SetFloat(kSpeed, 1.f); a.SetTrigger(kDeath); }, "Death"},
    };
    for (const auto& s : steps) {
        s.act(*animator);
        Frames();
        EXPECT_EQ(State(), s.state) << s.what;
    }
    EXPECT_FALSE(animator->IsTriggerSet(kShot)) << "the transition used the trigger up";
    EXPECT_EQ(gEntries.back(), (Entry{"Death", "Dead", 0}));
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesIt) {
    Frames();
    animator->SetFloat(kSpeed, 1.f);
    Frames();
    animator->SetTrigger(kShot);   // Run has no transition on it
    // Waiting does not clear a trigger: it stays set through frames in which the current state has
    // no use for it.
    Frames(3);
    EXPECT_EQ(State(), "Run");
    EXPECT_TRUE(animator->IsTriggerSet(kShot));
    // Leaving Run takes one frame and the shot the next, because a single frame does not pass
    // through both transitions.
    animator->SetFloat(kSpeed, 0.f);
    Frames();   // back to Idle, and the next frame takes the waiting shot
    Frames();
    EXPECT_EQ(State(), "Shoot");
    EXPECT_FALSE(animator->IsTriggerSet(kShot));
}

TEST_F(AnimatorTest, UnknownParametersAndLayersAreIgnored) {
    const int unknown = Animator::StringToHash("NoSuchParameter");
    animator->SetFloat(unknown, 3.f);
    // A write of the wrong type is dropped without converting, and reading the float as a bool
    // gives false. Unknown names and layers likewise read as 0, false or an empty name.
    animator->SetBool(kSpeed, true);   // a float, not a bool
    animator->SetLayerWeight(7, 1.f);
    EXPECT_FLOAT_EQ(animator->GetFloat(unknown), 0.f);
    EXPECT_FALSE(animator->GetBool(kSpeed));
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(7), 0.f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(7).name, "");
}

TEST_F(AnimatorTest, LayerWeightsStartFromTheControllerAndAreClamped) {
    ASSERT_EQ(animator->layerCount(), 2);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.5f);
    animator->SetLayerWeight(1, 0.f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.f);
    // Clamping stores 1 here, not 4.
    animator->SetLayerWeight(1, 4.f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.f);
}

TEST_F(AnimatorTest, SwappedControllerStartsOverInItsDefaultStateWithoutMovingTheBody) {
    animator->transform().SetPosition(Vector3(3.f, 0.f, 4.f));
    Frames();
    animator->SetFloat(kSpeed, 1.f);
    Frames();
    // Forgets the first controller's entries, so the list checked below holds only what the new
    // one enters.
    gEntries.clear();

    animator->SetController(Resources::Load<AnimatorController>("Animators/Pistol"));
    // The layers and parameters change inside SetController, while the default state is entered
    // only in the next frame.
    EXPECT_EQ(animator->layerCount(), 1);
    EXPECT_FLOAT_EQ(animator->GetFloat(kSpeed), 0.25f) << "parameters restart at the new controller's defaults";
    Frames();
    EXPECT_EQ(gEntries, (std::vector<Entry>{{"PistolIdle", "Calm", 0}}));
    EXPECT_EQ(animator->transform().position(), Vector3(3.f, 0.f, 4.f));

    // The state's length comes from its clip file (0.5 s).
    animator->SetTrigger(kShot);
    Frames();
    EXPECT_EQ(State(), "PistolShoot");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    // Four frames of 0.125 s make up the clip's 0.5 s, after which the state returns to idle.
    Frames(4);
    EXPECT_EQ(State(), "PistolIdle");
}

TEST_F(AnimatorTest, ControllerSwappedFromAnEnterCallbackTakesOverSafely) {
    animator->SetController(Resources::Load<AnimatorController>("Animators/Pistol"));
    // Set after SetController and before the frame, because the callback that picks it up runs
    // inside that frame.
    gSwapTo = Resources::Load<AnimatorController>("Animators/Soldier");
    Frames();   // PistolIdle is entered and swaps to the soldier's controller
    // Loading the same path again is expected to yield a reference equal to the one swapped in.
    EXPECT_EQ(animator->runtimeAnimatorController(), Resources::Load<AnimatorController>("Animators/Soldier"));
    Frames();
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ReEnablingStartsOverFromTheDefaultState) {
    Frames();
    animator->SetTrigger(kDeath);
    Frames();
    ASSERT_EQ(State(), "Death");
    animator->SetEnabled(false);
    Frames();
    // The frame run while disabled changes nothing, and disabling keeps the state. The restart
    // belongs to enabling.
    EXPECT_EQ(State(), "Death") << "a disabled animator stands still";
    animator->SetEnabled(true);
    Frames();
    EXPECT_EQ(State(), "Idle");
}

// Each file holds one mistake, and the message must give the path to the field with its indices,
// so that the faulty entry can be found in a long controller file.
TEST(AnimatorControllerFile, MistakesAreErrorsNamingFileAndField) {
    torvex::test::ClientHarness clients{1};
    Resources::SetRoot(TORVEX_TEST_ASSETS_DIR);
    struct Case {
        const char* file;
        const char* field;
    };
    const Case cases[] = {
        {"Animators/UnknownState", "layers[0].states[0].transitions[0].to"},
        {"Animators/FloatAsTrigger", "layers[0].anyStateTransitions[0].conditions[0].mode"},
        {"Animators/UnregisteredBehaviour", "layers[0].states[0].behaviours"},
    };
    for (const auto& c : cases) {
        try {
            Resources::Load<AnimatorController>(c.file);
            // Records the failure without leaving the test, so the remaining files are still
            // checked.
            ADD_FAILURE() << c.file << ": no error";
        } catch (const AssetError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(std::string(c.file) + ".json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
    }
}

}  // namespace
