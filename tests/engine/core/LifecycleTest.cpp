/*
 * Checks which hooks a behaviour receives, and in what order, as its object is activated,
 * disabled, parented and destroyed. A recording behaviour appends "tag.hook" to one shared log;
 * the tests step frames through the harness, then take the log and compare it with the exact
 * sequence expected. Taking the log also empties it, so a comparison covers just what happened
 * since the previous one. Some tests take and drop the wake-up entries first to leave the later
 * frames alone in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using torvex::test::ClientHarness;

namespace {

// Kept outside the recorders because OnDestroy entries are read after their component has been
// torn down, and because several recorders must share one common order.
std::vector<std::string> gLog;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string tag = "R", ExecutionGroup group = ExecutionGroup::Default)
        : Behaviour(group), tag_(std::move(tag)) {}
    // A callback runs after its hook has been noted, so whatever it causes lands behind that
    // entry. Unset callbacks are skipped.
    std::function<void(Recorder&)> onAwake, onStart, onUpdate;

protected:
    void Awake() override { Note("Awake"); if (onAwake) onAwake(*this); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); if (onStart) onStart(*this); }
    void Update() override { Note("Update"); if (onUpdate) onUpdate(*this); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { gLog.push_back(tag_ + "." + hook); }
    std::string tag_;
};

class Lifecycle : public ::testing::Test {
protected:
    // The log outlives the fixture, so entries left by an earlier test must go before the first
    // comparison.
    void SetUp() override { gLog.clear(); }
    std::vector<std::string> Take() { return std::exchange(gLog, {}); }
    ClientHarness clients{1};
};

using Log = std::vector<std::string>;

TEST_F(Lifecycle, AddingToAnActiveObjectWakesAndEnablesInsideTheCallAndStartsBeforeTheFirstUpdate) {
    auto& go = GameObject::Create("A");
    go.AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Log{"R.Awake", "R.OnEnable"}));
    clients.Step();
    EXPECT_EQ(Take(), (Log{"R.Start", "R.Update", "R.LateUpdate"}));
    clients.Step();
    EXPECT_EQ(Take(), (Log{"R.Update", "R.LateUpdate"}));
}

TEST_F(Lifecycle, AnObjectActivatedLaterWakesWhenItIsActivated) {
    auto& go = GameObject::Create("A");
    go.SetActive(false);
    auto& r = go.AddComponent<Recorder>();
    clients.Run(3);
    EXPECT_TRUE(Take().empty());

    // Disabling first separates the two conditions: Awake needs just an active object, while
    // OnEnable and Start also need the component enabled.
    r.SetEnabled(false);
    go.SetActive(true);   // awake even while disabled, no enable
    EXPECT_EQ(Take(), (Log{"R.Awake"}));
    clients.Step();
    EXPECT_TRUE(Take().empty()) << "no Start while disabled";

    r.SetEnabled(true);
    EXPECT_EQ(Take(), (Log{"R.OnEnable"}));
    clients.Step();
    EXPECT_EQ(Take(), (Log{"R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(Lifecycle, EnableAndDisableFollowEveryChangeOfEnabledAndActiveInHierarchy) {
    auto& parent = GameObject::Create("P");
    auto& child = GameObject::Create("C", &parent.transform());
    auto& r = child.AddComponent<Recorder>();
    clients.Step();
    Take();

    // The effective state is "enabled and active in hierarchy". It starts on and goes off, off,
    // off, on, off, on over these six calls, which makes four changes and so four log entries.
    parent.SetActive(false);
    r.SetEnabled(false);     // no change of the effective state: nothing
    parent.SetActive(true);  // still disabled: nothing
    r.SetEnabled(true);
    child.SetActive(false);
    child.SetActive(true);
    EXPECT_EQ(Take(), (Log{"R.OnDisable", "R.OnEnable", "R.OnDisable", "R.OnEnable"}));

    clients.Step();
    EXPECT_EQ(Take(), (Log{"R.Update", "R.LateUpdate"})) << "Start runs only once";
}

TEST_F(Lifecycle, StartsRunByExecutionGroupThenEnableOrder) {
    auto& go = GameObject::Create("A");
    // The groups are added out of order on purpose: Early comes last here yet runs first. The two
    // default recorders share a group, so the order in which they were enabled decides between
    // them. Each phase finishes for all four before the next phase begins.
    go.AddComponent<Recorder>("default1");
    go.AddComponent<Recorder>("movement", ExecutionGroup::Movement);
    go.AddComponent<Recorder>("default2");
    go.AddComponent<Recorder>("early", ExecutionGroup::Early);
    Take();
    clients.Step();
    EXPECT_EQ(Take(), (Log{"early.Start", "movement.Start", "default1.Start", "default2.Start", "early.Update",
                           "movement.Update", "default1.Update", "default2.Update", "early.LateUpdate",
                           "movement.LateUpdate", "default1.LateUpdate", "default2.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyReadsNullAtOnceAndTearsDownAtTheEndOfTheFrame) {
    auto& go = GameObject::Create("A");
    auto& r = go.AddComponent<Recorder>();
    // The handles are taken before the destruction because they can still be asked afterwards; the
    // plain references are not used again once the frame has ended.
    Handle<GameObject> goHandle(go);
    Handle<Recorder> rHandle(r);
    clients.Step();
    Take();

    Object::Destroy(&go);
    EXPECT_FALSE(goHandle);
    EXPECT_FALSE(rHandle);
    EXPECT_TRUE(Take().empty()) << "teardown waits for the end of the frame";
    // Lookup by name hides the object at once too, although OnDisable has not run yet.
    EXPECT_EQ(GameObject::Find("A"), nullptr);

    clients.Step();
    EXPECT_EQ(Take(), (Log{"R.OnDisable", "R.OnDestroy"})) << "no Update after Destroy";
}

TEST_F(Lifecycle, OnDestroyRunsOnlyForComponentsThatWoke) {
    auto& go = GameObject::Create("A");
    go.SetActive(false);
    go.AddComponent<Recorder>();
    // The object was inactive when the component was added, so Awake never ran, and teardown must
    // then skip OnDisable as well as OnDestroy.
    Object::Destroy(&go);
    clients.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    auto& go = GameObject::Create("A");
    auto& r = go.AddComponent<Recorder>();
    // Awake and OnEnable already ran inside AddComponent. The component is destroyed before its
    // first frame, so the log holds no Start or Update between the two pairs.
    Object::Destroy(&r);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    clients.Step();
    EXPECT_EQ(Take(), (Log{"R.Awake", "R.OnEnable", "R.OnDisable", "R.OnDestroy"}));
    EXPECT_EQ(go.components().size(), 1u);   // the transform
}

TEST_F(Lifecycle, DestroyWithDelayWaitsForGameTime) {
    auto& go = GameObject::Create("A");
    Handle<GameObject> h(go);
    Object::Destroy(&go, 0.5f);
    // 0.45 s stays short of the 0.5 s delay and the next 0.1 s brings the total to 0.55 s, which
    // leaves some room for the frame length on both sides.
    clients.RunFor(0.45f);
    EXPECT_TRUE(h);
    clients.RunFor(0.1f);
    EXPECT_FALSE(h);
}

TEST_F(Lifecycle, DestroyingAParentDestroysItsChildren) {
    auto& parent = GameObject::Create("P");
    auto& child = GameObject::Create("C", &parent.transform());
    child.AddComponent<Recorder>("child");
    Handle<GameObject> childHandle(child);
    Take();
    Object::Destroy(&parent);
    EXPECT_FALSE(childHandle);
    clients.Step();
    EXPECT_EQ(Take(), (Log{"child.OnDisable", "child.OnDestroy"}));
}

TEST_F(Lifecycle, ComponentsEnabledDuringUpdateStartOnTheNextFrame) {
    auto& go = GameObject::Create("A");
    auto& spawner = go.AddComponent<Recorder>("spawner");
    bool spawned = false;
    spawner.onUpdate = [&](Recorder&) {
        // Update runs again in the second frame; without this guard it would create another object
        // and add entries to the second comparison.
        if (spawned) return;
        spawned = true;
        GameObject::Create("B").AddComponent<Recorder>("late");
    };
    Take();
    clients.Step();
    EXPECT_EQ(Take(), (Log{"spawner.Start", "spawner.Update", "late.Awake", "late.OnEnable", "spawner.LateUpdate"}));
    clients.Step();
    // The new component missed the LateUpdate of the frame it was created in. Its Start now comes
    // ahead of the spawner's Update, because starts run before the updates of the frame.
    EXPECT_EQ(Take(), (Log{"late.Start", "spawner.Update", "late.Update", "spawner.LateUpdate", "late.LateUpdate"}));
}

TEST_F(Lifecycle, ABuildWakesItsComponentsAfterTheirFieldsAreSet) {
    World& world = World::Current();
    // Until EndConstruction, adding a component to an active object does not wake it.
    // EndConstruction then runs Awake and OnEnable before it returns, without a frame being
    // stepped.
    world.BeginConstruction();
    auto& go = GameObject::Create("A");
    auto& r = go.AddComponent<Recorder>();
    // -1 would mean that Awake never ran, and 0 that it ran before the field was set.
    int seenInAwake = -1;
    int field = 0;
    r.onAwake = [&](Recorder&) { seenInAwake = field; };
    field = 7;
    EXPECT_TRUE(Take().empty());
    world.EndConstruction();
    EXPECT_EQ(seenInAwake, 7);
    EXPECT_EQ(Take(), (Log{"R.Awake", "R.OnEnable"}));
}

TEST_F(Lifecycle, LookupsFindActiveObjectsAndInterfaces) {
    // A plain interface that does not derive from Behaviour, to show that component lookups accept
    // such a type as well.
    struct Marker {
        virtual ~Marker() = default;
    };
    struct Tagged : Behaviour, Marker {};
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B", &a.transform());
    b.AddComponent<Tagged>();
    b.SetTag("Player");
    EXPECT_NE(a.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(Object::FindObjectOfType<Tagged>(), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), &b);
    // Inactive objects drop out of the default lookups; passing true brings them back in.
    b.SetActive(false);
    EXPECT_EQ(Object::FindObjectOfType<Tagged>(), nullptr);
    EXPECT_NE(Object::FindObjectOfType<Tagged>(true), nullptr);
    EXPECT_EQ(a.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(a.GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
}

}  // namespace
