/*
 * Plays view model clips frame by frame and checks which requests a weapon model accepts, how long
 * its sequences last and what it reports. A model comes from MakeModel hidden, so a test shows it
 * first, then asks for a shot, reload or throw and steps the client until the sequence ends. The
 * models of a test share one sound source and the weaponState, which is why tests that make
 * several hide each before the next. Durations are bounded from below by the clip lengths and from
 * above by a few frames, since an end is noticed only on a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Time.h"
#include "game/character/pawn/LocalPlayerState.h"
#include "tests/game/character/weapons/ViewModelFixture.h"

using namespace torvex;
using engine::Vector3;
using test::NamedClip;
using test::kFrame;

namespace {

// Clip sets as the view model assets write them.
const std::initializer_list<NamedClip> kRifle = {{"Fire", 0.1f}, {"Reload", 2.f}, {"Ready", 0.5f}};
// A shot with its pump takes 0.1 + 0.3 = 0.4 s. At namespace scope the arrays behind these lists
// live as long as the lists, so they can be passed around freely.
const std::initializer_list<NamedClip> kBoltRifle = {{"Fire", 0.1f}, {"Pump", 0.3f}, {"Reload", 1.f}, {"Ready", 0.5f}};
// There is no whole "Reload" clip here: a reload is put together from the start, one ReloadOnce
// for each load, and the finish.
const std::initializer_list<NamedClip> kShotgun = {{"Fire", 0.25f}, {"Pump", 0.45f}, {"MoveToReload", 0.35f},
                                                  {"ReloadOnce", 0.45f}, {"ReloadLast", 0.5f}, {"Ready", 0.6f}};
// EjectShell serves as the pump, so it lengthens a reload to 3 + 0.9 = 3.9 s.
const std::initializer_list<NamedClip> kSniper = {{"Fire", 0.3f}, {"EjectShell", 0.9f}, {"Reload", 3.f}, {"Ready", 0.7f}};

using FpsWeaponModelTest = test::ViewModelTest;

TEST_F(FpsWeaponModelTest, ClipsAreSortedByTheFirstMatchingPartOfTheirName) {
    struct Case {
        const char* what;
        std::initializer_list<NamedClip> clips;
        float fire, reload, start, once, finish;
    };
    // A duration of 0 means that no clip of that kind was found. In the eject-shell row the 0.7 is
    // added to both sums: 0.2 + 0.7 for the shot and 1 + 0.7 for the reload.
    const Case cases[] = {
        {"fire2 in any case is never the fire clip", {{"FIRE2", 5.f}, {"Fire", 0.1f}, {"fire2b", 7.f}}, 0.1f, 0.f, 0.f, 0.f, 0.f},
        {"reloadonce is never the whole reload", {{"RELOADONCE", 0.4f}, {"Reload", 2.f}}, 0.f, 2.f, 0.f, 0.4f, 0.f},
        {"a1 is a fire clip; a later one of a kind wins", {{"Fire", 0.1f}, {"Shot_A1", 0.2f}}, 0.2f, 0.f, 0.f, 0.f, 0.f},
        {"the start and the finish of a shell-by-shell reload", {{"moveToReload", 0.3f}, {"reloadLast", 0.5f}}, 0.f, 0.f, 0.3f, 0.f, 0.5f},
        {"an eject-shell clip is the pump of fire and reload", {{"Fire", 0.2f}, {"Reload", 1.f}, {"EjectShell", 0.7f}}, 0.9f, 1.7f, 0.f, 0.f, 0.f},
        {"the throw clip and unknown names count for nothing", {{"Idle", 3.f}}, 0.f, 0.f, 0.f, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FpsWeaponModel& m = MakeModel(WeaponId::CQ16, c.clips);
        EXPECT_FLOAT_EQ(m.FireDuration(), c.fire);
        EXPECT_FLOAT_EQ(m.ReloadDuration(), c.reload);
        EXPECT_FLOAT_EQ(m.ReloadStartDuration(), c.start);
        EXPECT_FLOAT_EQ(m.ReloadOnceDuration(), c.once);
        EXPECT_FLOAT_EQ(m.ReloadFinishDuration(), c.finish);
    }
}

TEST_F(FpsWeaponModelTest, WakingHidesTheModelAndLendsItTheSharedThrowClip) {
    const FpsWeaponModel& m = MakeModel(WeaponId::Shotgun, kShotgun);
    EXPECT_FALSE(m.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Clips(m).length(FpsWeaponModel::kThrowAnimName), kThrowAnimLength);
    EXPECT_TRUE(Clips(m).playOnce("ReloadOnce"));
    // The lookup by weapon finds the model although it is inactive.
    EXPECT_EQ(FpsWeaponModel::Find(WeaponId::Shotgun), &m);
}

TEST_F(FpsWeaponModelTest, WholeMagazineReloadReportsItsFinishOnceAfterTheReloadClip) {
    FpsWeaponModel& m = MakeModel(WeaponId::CQ16, kRifle);
    m.Show(false);
    const float start = engine::Time::time();
    // -1 asks for the whole magazine; a shell-by-shell reload passes its number of loads instead.
    ASSERT_TRUE(m.TryPlayReload(-1));
    clients.Step();
    EXPECT_TRUE(m.IsReloading());
    EXPECT_TRUE(weaponState->IsReloading);
    // Popping takes the news away, so the call that ends this wait is also the one that consumes
    // it.
    SecondsUntil([&] { return m.PopJustReloaded(); });
    const float took = engine::Time::time() - start;
    EXPECT_GE(took, 2.f - 1e-4f);
    EXPECT_LE(took, 2.f + 2 * kFrame);
    EXPECT_FALSE(m.PopJustReloaded()) << "the news is taken once";
    EXPECT_FALSE(weaponState->IsReloading);
}

// Asks for a reload in every update and takes the finish news first, as the local shooting does with
// an empty clip.
class ReloadEveryFrame final : public engine::Behaviour {
public:
    FpsWeaponModel* model = nullptr;
    int starts = 0;
    int finishes = 0;

protected:
    void Update() override {
        // The order matters: a finish not yet taken blocks the next reload, so taking it first
        // lets the request below succeed in the same update.
        if (model->PopJustReloaded()) ++finishes;
        // Counts accepted requests only; those made while a reload runs return false.
        if (model->TryPlayReload(-1)) ++starts;
    }
};

TEST_F(FpsWeaponModelTest, AReloadAskedForInTheFrameTheLastOneEndsWaitsForItsFinishNews) {
    FpsWeaponModel& m = MakeModel(WeaponId::CQ16, kRifle);
    m.Show(false);
    auto& asker = engine::GameObject::Create("Shooter").AddComponent<ReloadEveryFrame>();
    asker.model = &m;
    // 2 s reloads: started at once, after about 2 s and after about 4 s.
    clients.RunFor(5.f);
    // The third reload, begun at about 4 s, would end at about 6 s, after the run is over, so
    // there is one finish fewer than starts.
    EXPECT_EQ(asker.finishes, 2);
    EXPECT_EQ(asker.starts, 3);
}

TEST_F(FpsWeaponModelTest, ShellByShellReloadTakesTheStartEveryLoadAndTheFinish) {
    // Zero loads is a valid reload too: it plays the start and the finish, and no shell appears.
    for (const int loads : {0, 1, 4}) {
        SCOPED_TRACE(loads);
        FpsWeaponModel& m = MakeModel(WeaponId::Shotgun, kShotgun, {.shell = true});
        m.Show(false);
        ASSERT_TRUE(m.TryPlayReload(loads));
        EXPECT_TRUE(m.IsReloading());
        bool sawShell = false, sawOnce = false, sawLast = false;
        const float took = SecondsUntil([&] {
            // The flags collect what was seen in any frame, as each clip is over long before the
            // reload is. The news is asked for last so that the final frame is sampled as well.
            sawShell |= m._shell->activeSelf();
            sawOnce |= Clips(m).IsPlaying("ReloadOnce");
            sawLast |= Clips(m).IsPlaying("ReloadLast");
            return m.PopJustReloaded();
        });
        // Each wait of the routine ends on the first frame past it.
        const float expected = 0.35f + static_cast<float>(loads) * 0.45f + 0.5f;
        EXPECT_GE(took, expected - 1e-4f);
        EXPECT_LE(took, expected + static_cast<float>(2 * loads + 3) * kFrame);
        EXPECT_EQ(sawShell, loads > 0);
        EXPECT_EQ(sawOnce, loads > 0);
        EXPECT_TRUE(sawLast);
        EXPECT_FALSE(m._shell->activeSelf());
        m.Hide();
    }
}

TEST_F(FpsWeaponModelTest, RefusesEverySequenceWhileAnotherRuns) {
    struct Case {
        const char* state;
        // Brings a freshly made model, still hidden, into the state under test.
        std::function<void(test::ViewModelTest&, FpsWeaponModel&)> enter;
        bool shot, reload, grenade;
    };
    // The three flags tell whether a shot, a reload and a grenade are accepted, in that order.
    // Finish news that nobody took holds back only the next reload; a shot or a throw still goes
    // through.
    const Case cases[] = {
        {"just shown: the ready clip plays", [](auto&, FpsWeaponModel& m) { m.Show(true); }, false, false, false},
        {"the fire clip plays",
         [](auto&, FpsWeaponModel& m) {
             m.Show(false);
             m.TryPlayShot(false);
         },
         false, false, false},
        {"the pump queued behind the fire clip plays",
         [](test::ViewModelTest& t, FpsWeaponModel& m) {
             m.Show(false);
             m.TryPlayShot(false);
             // Waits until the fire clip has given way, so that the refusal is tested against the
             // queued clip and not the first one.
             t.SecondsUntil([&] { return Clips(m).IsPlaying("Pump"); });
         },
         false, false, false},
        {"a reload has ended and nobody took the news",
         [](test::ViewModelTest& t, FpsWeaponModel& m) {
             m.Show(false);
             m.TryPlayReload(-1);
             t.SecondsUntil([&] { return !m.IsReloading(); });
             t.clients.Step();   // the late step notices the end
         },
         true, false, true},
        {"a grenade is thrown",
         [](auto&, FpsWeaponModel& m) {
             m.Show(false);
             m.TryPlayThrowGrenade();
         },
         false, false, false},
        {"hidden",
         [](auto&, FpsWeaponModel& m) {
             m.Show(false);
             m.Hide();
         },
         false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The order has to match that of expected below, as both are read with the same index.
        const std::function<bool(FpsWeaponModel&)> requests[] = {
            [](FpsWeaponModel& m) { return m.TryPlayShot(false); },
            [](FpsWeaponModel& m) { return m.TryPlayReload(-1); },
            [](FpsWeaponModel& m) { return m.TryPlayThrowGrenade(); },
        };
        const bool expected[] = {c.shot, c.reload, c.grenade};
        for (int r = 0; r < 3; ++r) {
            // Each request gets its own model in the same state, since an accepted one would start
            // a sequence and spoil the answer to the next.
            FpsWeaponModel& m = MakeModel(WeaponId::QK, kBoltRifle);
            c.enter(*this, m);
            EXPECT_EQ(requests[r](m), expected[r]) << "request " << r << " (shot, reload, grenade)";
            m.Hide();
        }
    }
}

TEST_F(FpsWeaponModelTest, LastShotOfTheClipPlaysNoPump) {
    for (const bool isLastShot : {false, true}) {
        SCOPED_TRACE(isLastShot ? "last shot" : "not the last");
        FpsWeaponModel& m = MakeModel(WeaponId::QK, kBoltRifle, {.pumpSound = true});
        m.Show(false);
        const float now = engine::Time::time();
        ASSERT_TRUE(m.TryPlayShot(isLastShot));
        EXPECT_TRUE(Clips(m).IsPlaying("Fire"));
        // Checked before any step, while the pump still waits behind the fire clip; the last shot
        // queues nothing.
        EXPECT_EQ(Clips(m).queuedCount(), isLastShot ? 0 : 1);
        EXPECT_EQ(m.IsInvoking(FpsWeaponModel::kPumpSoundCall), !isLastShot);
        // The next shot is due after 0.1 s of fire alone, or after 0.1 + 0.3 = 0.4 s with the
        // pump.
        EXPECT_FLOAT_EQ(weaponState->NextTimeAfterShotAndPump, now + (isLastShot ? 0.1f : 0.4f));
        // The queued pump counts as playing too, so this measures the whole sequence and not just
        // the fire clip.
        const float busy = SecondsUntil([&] { return !Clips(m).isPlaying(); });
        EXPECT_NEAR(busy, isLastShot ? 0.1f : 0.4f, kFrame + 1e-4f);
        EXPECT_FALSE(m.IsInvoking(FpsWeaponModel::kPumpSoundCall));
        m.Hide();
    }
}

TEST_F(FpsWeaponModelTest, EjectShellClipIsQueuedAfterAReloadAndTheNextShotWaitsForIt) {
    FpsWeaponModel& m = MakeModel(WeaponId::Sniper, kSniper);
    m.Show(false);
    const float now = engine::Time::time();
    ASSERT_TRUE(m.TryPlayReload(-1));
    // The time is set when the reload starts and already includes the eject-shell clip: 3 + 0.9 =
    // 3.9 s.
    EXPECT_FLOAT_EQ(weaponState->NextTimeAfterShotAndPump, now + 3.9f);
    SecondsUntil([&] { return m.PopJustReloaded(); });
    // The finish news comes at the end of the Reload clip, while the eject-shell clip still plays,
    // so a finished reload does not yet mean that a shot is accepted.
    EXPECT_TRUE(Clips(m).IsPlaying("EjectShell"));
    EXPECT_FALSE(m.TryPlayShot(false));
    // The condition acts as well as asks: the first call to return true has fired the shot, whose
    // queue is checked below.
    const float waited = SecondsUntil([&] { return m.TryPlayShot(false); });
    EXPECT_LE(waited, 0.9f + kFrame);
    EXPECT_GE(engine::Time::time() - now, 3.9f - 1e-4f);
    EXPECT_EQ(Clips(m).queuedCount(), 1) << "the eject-shell clip is the pump after a shot too";
}

TEST_F(FpsWeaponModelTest, MuzzleFlashShowsForExactlyTheFrameOfTheShot) {
    FpsWeaponModel& m = MakeModel(WeaponId::CQ16, kRifle, {.muzzleFlash = true});
    m.Show(false);
    auto* flash = m._muzzleFlash->GetComponent<engine::Renderer>();
    EXPECT_FALSE(flash->enabled());
    ASSERT_TRUE(m.TryPlayShot(false));
    EXPECT_TRUE(flash->enabled());
    // The angle is read back as a float, so it is compared with its rounded value within a small
    // tolerance.
    const float roll = m._muzzleFlash->transform().localEulerAngles().z;
    EXPECT_NEAR(roll, std::round(roll), 1e-2f) << "a whole angle";
    // One step is enough to turn the flash off, however long the fire clip goes on.
    clients.Step();
    EXPECT_FALSE(flash->enabled());
}

TEST_F(FpsWeaponModelTest, ThrowTakesTwiceTheThrowClipWithTheBobOffUntilItEnds) {
    FpsWeaponModel& m = MakeModel(WeaponId::CQ16, kRifle);
    m.Show(false);
    // Taken before the throw, which moves the model and has to bring it back here.
    const Vector3 pose = m.transform().localPosition();
    const float start = engine::Time::time();
    EXPECT_TRUE(*LocalPlayerState::BobbingAllowed);
    ASSERT_TRUE(m.TryPlayThrowGrenade());
    EXPECT_FALSE(*LocalPlayerState::BobbingAllowed);
    EXPECT_TRUE(Clips(m).IsPlaying(FpsWeaponModel::kThrowAnimName));
    // Three quarters into the first of the two clip lengths the model is still down, and a shot is
    // refused.
    clients.RunFor(kThrowAnimLength * 0.75f);
    EXPECT_LT(m.transform().localPosition().y, pose.y - 0.1f) << "lowered while throwing";
    EXPECT_FALSE(m.TryPlayShot(false));
    // The bob being allowed again marks the end of the throw, so it serves as the clock for the
    // whole sequence.
    SecondsUntil([] { return *LocalPlayerState::BobbingAllowed; });
    const float took = engine::Time::time() - start;
    EXPECT_GE(took, 2.f * kThrowAnimLength - 1e-4f);
    EXPECT_LE(took, 2.f * kThrowAnimLength + 3 * kFrame);
    EXPECT_NEAR(Vector3::Distance(m.transform().localPosition(), pose), 0.f, 0.01f) << "back at its pose";
    EXPECT_TRUE(m.TryPlayShot(false));
}

TEST_F(FpsWeaponModelTest, HidingCutsTheSharedSoundAndAReloadThatNeverReportsItsFinish) {
    FpsWeaponModel& m = MakeModel(WeaponId::Shotgun, kShotgun, {.shell = true});
    m.Show(false);
    ASSERT_TRUE(m.TryPlayReload(3));
    EXPECT_TRUE(source->isPlaying());
    // 0.6 s is past the 0.35 s start and inside the first ReloadOnce, which ends at 0.8 s, so the
    // reload is cut in the middle of a load.
    clients.RunFor(0.6f);
    m.Hide();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(m.gameObject().activeSelf());
    // Set by hand to stand for a leftover of the cut reload; showing the model has to clear it and
    // bring the next shot time back to now.
    weaponState->IsReloading = true;
    m.Show(false);
    EXPECT_FALSE(weaponState->IsReloading);
    EXPECT_FLOAT_EQ(weaponState->NextTimeAfterShotAndPump, engine::Time::time());
    EXPECT_FALSE(m._shell->activeSelf());
    // The cut reload would have taken 0.35 + 3 x 0.45 + 0.5 = 2.2 s in all, so 3 more seconds
    // would bring out a finish that was still pending.
    clients.RunFor(3.f);
    EXPECT_FALSE(m.IsReloading());
    EXPECT_FALSE(m.PopJustReloaded());
}

TEST_F(FpsWeaponModelTest, ShowingAModelAlreadyShownChangesNothing) {
    FpsWeaponModel& m = MakeModel(WeaponId::CQ16, kRifle);
    m.Show(true);
    // 0.3 s is inside the 0.5 s Ready clip, so a restart by the second Show would set its time
    // back to 0 and be noticed.
    clients.RunFor(0.3f);
    const float into = Clips(m).time("Ready");
    m.Show(true);
    EXPECT_FLOAT_EQ(Clips(m).time("Ready"), into);
}

TEST_F(FpsWeaponModelTest, OffersItsShotSoundAndOnlyARealPumpSound) {
    const FpsWeaponModel& rifle = MakeModel(WeaponId::CQ16, kRifle);
    const FpsWeaponModel& bolt = MakeModel(WeaponId::QK, kBoltRifle, {.pumpSound = true});
    std::map<WeaponId, engine::AssetRef<engine::AudioClip>> shots, pumps;
    for (const FpsWeaponModel* m : {&rifle, &bolt}) {
        m->AddShotSoundTo(shots);
        m->AddPumpSoundTo(pumps);
    }
    EXPECT_EQ(shots.at(WeaponId::CQ16), rifle._shotSound);
    EXPECT_EQ(shots.at(WeaponId::QK), bolt._shotSound);
    // The rifle has no pump sound and adds no entry at all, not an empty one, so a reader of the
    // map must expect weapons to be absent.
    EXPECT_EQ(pumps.size(), 1u);
    EXPECT_EQ(pumps.at(WeaponId::QK), bolt._pumpSound);
}

}  // namespace
