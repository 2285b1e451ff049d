// The main camera through a player's lives: the first-person camera before the first spawn and while
// alive, the death camera from a death to the next spawn; the view's recoil; the death camera's wall.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/net/Network.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/character/pawn/FPCamera.h"
#include "game/character/pawn/FollowKiller.h"
#include "game/character/pawn/PawnCamera.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/pawn/Recoil.h"
#include "game/foundation/GameEvents.h"
#include "game/match/GameManager.h"
#include "game/match/TeamSpawning.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "tests/game/character/pawn/PawnCourse.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/MatchFlow.h"
#include "tests/support/SpawnFlow.h"
#include "tests/support/RoomHarness.h"

using namespace torvex;
using engine::Quaternion;
using engine::Vector3;
using engine::net::Network;

using torvex::test::Shown;

namespace {

constexpr float kNear = 0.001f;

// What the table of camera states says for one state of the local player.
struct Cameras {
    bool firstPerson;
    bool deathCamera;
};

FPCamera* MainFPCamera() { return FPCamera::Main(); }
FollowKiller* DeathCamera() { return FollowKiller::sInstance->get(); }

Cameras Current() {
    FPCamera* fp = MainFPCamera();
    FollowKiller* death = DeathCamera();
    return {fp && fp->enabled(), death && death->enabled()};
}

void ExpectCameras(Cameras expected, const char* state) {
    const Cameras now = Current();
    EXPECT_EQ(now.firstPerson, expected.firstPerson) << "first-person camera, " << state;
    EXPECT_EQ(now.deathCamera, expected.deathCamera) << "death camera, " << state;
}

// The main camera sits at the body's eye point with the movement's pitch and the body's yaw.
void ExpectAtEyes(const PawnMovement& movement) {
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Transform* eye = movement.transform().Find(PawnCamera::kCameraParentName);
    ASSERT_NE(eye, nullptr);
    const Vector3 at = camera->transform().position();
    EXPECT_LT(Vector3::Distance(at, eye->position()), kNear) << "the shot ray starts at the pawn's eyes";
    EXPECT_NEAR(at.y - movement.transform().position().y, PawnTemplates::kEyeHeight, kNear);
    const Vector3 looking = Quaternion::Euler(movement.Pitch(), eye->eulerAngles().y, 0.f) * Vector3::forward;
    EXPECT_LT(Vector3::Distance(camera->transform().forward(), looking), kNear);
}

// Every renderer of the body is enabled (or every one disabled); false when it has none.
bool BodyRenderersEnabled(const engine::GameObject& body, bool enabled) {
    const auto renderers = body.GetComponentsInChildren<engine::Renderer>();
    if (renderers.empty()) return false;
    for (const engine::Renderer* renderer : renderers)
        if (renderer->enabled() != enabled) return false;
    return true;
}

// The death camera is on its way to `target`'s head and looks at it.
void ExpectLookingAtHead(const engine::Transform& target) {
    const engine::Transform& camera = engine::Camera::main()->transform();
    const Vector3 head = target.TransformPoint(Vector3(0.f, FollowKiller::kHeadHeight, 0.f));
    EXPECT_LT(Vector3::Distance(camera.forward(), (head - camera.position()).normalized()), kNear);
}

// One offline client from the main screen: the training command, then the map's spawn view.
class TrainingCameras : public ::testing::Test {
protected:
    TrainingCameras() {
        test::PrepareMatchFlow(600);
        clients.engine().scenes().LoadNow("ShopScene");
    }
    ~TrainingCameras() override { GameEvents::LocalPlayerWasKilledBy->Remove(this); }

    // One frame; once the death camera has started, exactly one of the two cameras is on.
    void Step() {
        clients.Step();
        if (DeathCamera()) {
            const Cameras now = Current();
            ++checkedFrames;
            if (now.firstPerson == now.deathCamera) ++framesWithoutOneCamera;
        }
    }
    template <class F>
    bool StepUntil(F&& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }

    // Presses SPAWN until the local pawn is alive on the ground with a weapon in hand.
    PawnMovement* SpawnByButton() {
        if (!StepUntil([] { return Shown(MainSceneBuilder::kSpawnButton); }, 60 * 20)) return nullptr;
        if (!StepUntil(test::TapSpawnUntilThePawnLives, 60 * 5))
            return nullptr;
        PawnMovement* movement = PawnMovement::Local();
        if (!StepUntil([&] { return movement->IsGrounded(); }, 60 * 3)) return nullptr;
        return movement;
    }
    // Until the local pawn's spawn protection is over.
    void OutlastProtection() { clients.RunFor(static_cast<float>(PawnHealth::kSpawnProtectionSeconds) + 0.3f); }

    test::ClientHarness clients{1};
    int checkedFrames = 0;
    int framesWithoutOneCamera = 0;
    std::vector<bool> deathCameraWhenKilledBy;   // the death camera's state as the hub announces a death
};

TEST_F(TrainingCameras, FollowTheTableFromTheFirstSpawnThroughABotKillAndASelfKillToTheRespawn) {
    ASSERT_TRUE(StepUntil([] { return Shown(ShopSceneBuilder::kTrainingEasyButton); }, 60 * 600));
    clients.RunFor(2.1f);
    ASSERT_TRUE(test::Press(ShopSceneBuilder::kTrainingEasyButton));
    ASSERT_TRUE(StepUntil([] { return Shown(MainSceneBuilder::kSpawnButton) && DeathCamera(); }, 60 * 20));
    ASSERT_TRUE(Network::offlineMode());
    GameEvents::LocalPlayerWasKilledBy->Add(this, [this](int) { deathCameraWhenKilledBy.push_back(Current().deathCamera); });

    // Before the first spawn: the map's overview pose.
    ExpectCameras({true, false}, "before the first spawn");
    engine::GameObject* init = engine::GameObject::FindWithTag(FPCamera::kCameraInitTag);
    ASSERT_NE(init, nullptr);
    EXPECT_LT(Vector3::Distance(engine::Camera::main()->transform().position(), init->transform().position()), kNear);
    EXPECT_LT(Quaternion::Angle(engine::Camera::main()->transform().rotation(), init->transform().rotation()), 0.01f);

    // Alive: at the eyes, the own body hidden from its owner.
    PawnMovement* movement = SpawnByButton();
    ASSERT_NE(movement, nullptr);
    Step();
    ExpectCameras({true, false}, "alive");
    ExpectAtEyes(*movement);
    engine::GameObject* body = &movement->gameObject();
    EXPECT_TRUE(BodyRenderersEnabled(*body, false)) << "the own body is hidden while it lives";

    // Killed by a bot: the death camera follows the bot.
    OutlastProtection();
    auto& bot = engine::GameObject::Create("BotStandIn");
    bot.transform().SetPositionAndRotation(movement->transform().position() + Vector3(0.f, 0.f, 4.f),
                                           Quaternion::Euler(0.f, 180.f, 0.f));
    const float distanceBefore = Vector3::Distance(engine::Camera::main()->transform().position(), bot.transform().position());
    movement->GetComponent<PawnHealth>()->TakeDamageFromBot(PawnHealth::kMaxDamageTotal, bot.transform().position(),
                                                            &bot.transform());
    ExpectCameras({false, true}, "killed by a bot");
    ASSERT_EQ(deathCameraWhenKilledBy.size(), 1u);
    EXPECT_FALSE(deathCameraWhenKilledBy[0]) << "offline the hub's death event leaves the death camera alone";
    EXPECT_EQ(DeathCamera()->Target(), &bot.transform());
    EXPECT_TRUE(BodyRenderersEnabled(*body, true)) << "the dead body shows again";
    Frames(60);
    ExpectLookingAtHead(bot.transform());
    EXPECT_LT(Vector3::Distance(engine::Camera::main()->transform().position(), bot.transform().position()), distanceBefore);

    // Respawned: first person again.
    movement = SpawnByButton();
    ASSERT_NE(movement, nullptr);
    Step();
    ExpectCameras({true, false}, "respawned");
    ExpectAtEyes(*movement);

    // Killed by the own grenade: the death camera looks at the own body.
    OutlastProtection();
    const engine::Transform& own = movement->transform();
    movement->GetComponent<PawnHealth>()->TakeDamage(PawnHealth::kMaxDamageTotal, Network::localPlayerId(), Team::Unassigned,
                                                     own.position(), Vector3::up,
                                                     PawnHealth::DamageType::GrenadeExplosion, own.position());
    ExpectCameras({false, true}, "killed by the own grenade");
    EXPECT_EQ(DeathCamera()->Target(), &own);
    Frames(30);
    ExpectLookingAtHead(own);

    movement = SpawnByButton();
    ASSERT_NE(movement, nullptr);
    Step();
    ExpectCameras({true, false}, "respawned once more");
    EXPECT_GT(checkedFrames, 60 * 10);
    EXPECT_EQ(framesWithoutOneCamera, 0) << "exactly one camera moves the main camera at any time";
}

// Two clients of the in-process service from the match scene through matchmaking into one map.
class OnlineCameras : public ::testing::Test {
protected:
    OnlineCameras() : prepared((test::PrepareMatchFlow(600), true)), h(2) {
        for (int i = 0; i < 2; ++i)
            h.On(i, [&] { Network::settings().transportFactory = [this] { return h.network().CreateClient(); }; });
    }

    GameManager::GameState StateOf(int i) { return h.On(i, [] { return GameManager::State(); }); }
    bool TwoPlaying() {
        h.On(0, [] { engine::SceneManager::LoadScene("MainScene"); });
        if (!h.RunUntil([&] { return h.InRoom(0) && StateOf(0) == GameManager::GameState::WaitingForPlayers; }, 60 * 20))
            return false;
        h.On(1, [] { engine::SceneManager::LoadScene("MainScene"); });
        return h.RunUntil([&] {
            return StateOf(0) == GameManager::GameState::Running && StateOf(1) == GameManager::GameState::Running;
        }, 60 * 20);
    }
    bool Alive(int i) {
        return h.On(i, [] {
            TeamSpawning* teams = TeamSpawning::Instance();
            return teams && teams->IsLocalPlayerAlive();
        });
    }
    // Client i presses SPAWN, as often as the view shows it, until its pawn lives.
    bool SpawnByButton(int i) {
        return h.RunUntil([&] {
            h.On(i, [] { test::Press(MainSceneBuilder::kSpawnButton); });
            return Alive(i);
        }, 60 * 12);
    }
    int PlayerId(int i) { return h.On(i, [] { return Network::localPlayerId(); }); }
    // The body of player `owner` on the current client, found as the killer look-up finds it.
    static engine::GameObject* BodyOf(int owner) {
        PawnHealth* health = PawnHealth::Find(owner);
        return health ? &health->gameObject() : nullptr;
    }
    // Client `shooter` deals a fatal total to player `victim`'s pawn on its own copy of it.
    void Kill(int shooter, int victim) {
        const int victimId = PlayerId(victim);
        h.On(shooter, [&] {
            PawnHealth* health = PawnHealth::Find(victimId);
            ASSERT_NE(health, nullptr);
            health->TakeDamage(PawnHealth::kMaxHealth, Network::localPlayerId(), Team::Unassigned, Vector3::zero, Vector3::up,
                               PawnHealth::DamageType::Bullet, std::nullopt);
        });
    }
    void OutlastProtection() { h.Run(static_cast<int>((PawnHealth::kSpawnProtectionSeconds + 0.3) * 60)); }

    bool prepared;
    test::RoomHarness h;
};

TEST_F(OnlineCameras, TheDeathCameraFollowsTheKillersPawnOrTheOwnBodyWhenTheKillerHasNone) {
    ASSERT_TRUE(TwoPlaying());
    h.On(0, [] { ExpectCameras({true, false}, "before the first spawn"); });
    const int victimId = PlayerId(0), killerId = PlayerId(1);

    // Client 1 has no pawn, so its total kills nobody and the camera stays at the eyes.
    ASSERT_TRUE(SpawnByButton(0));
    OutlastProtection();
    Kill(1, 0);
    h.Run(60);
    EXPECT_TRUE(Alive(0));
    h.On(0, [] { ExpectCameras({true, false}, "a member without a pawn deals no damage"); });

    // Both spawned: client 1's kill makes the death camera follow client 1's pawn.
    ASSERT_TRUE(SpawnByButton(1));
    OutlastProtection();
    h.On(0, [] { ExpectAtEyes(*PawnMovement::Local()); });
    Kill(1, 0);
    ASSERT_TRUE(h.RunUntil([&] { return !Alive(0); }, 60));
    h.On(0, [&] {
        ExpectCameras({false, true}, "killed by a player");
        engine::GameObject* killer = BodyOf(killerId);
        ASSERT_NE(killer, nullptr);
        EXPECT_EQ(DeathCamera()->Target(), &killer->transform());
    });
    h.Run(60);
    h.On(0, [&] { ExpectLookingAtHead(BodyOf(killerId)->transform()); });
    h.On(1, [] { ExpectCameras({true, false}, "the killer lives on"); });

    ASSERT_TRUE(SpawnByButton(0));
    h.On(0, [] { ExpectCameras({true, false}, "respawned"); });

    // A death told for a killer whose pawn is already gone (it left with the kill on its way): the
    // death camera looks at the own body.
    h.On(1, [] { TeamSpawning::Instance()->DestroyLocalPlayer(); });
    ASSERT_TRUE(h.RunUntil([&] { return h.On(0, [&] { return BodyOf(killerId) == nullptr; }); }));
    h.On(0, [&] {
        GameEvents::LocalPlayerWasKilledBy->Raise(killerId);
        ExpectCameras({false, true}, "killed by a player without a pawn");
        engine::GameObject* own = BodyOf(victimId);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(DeathCamera()->Target(), &own->transform());
    });
}

// A local pawn on a floor, with the match scene's recoil.
class RecoilCourse : public test::PawnCourse {
protected:
    RecoilCourse() { Box({0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f}, "Floor"); }

    Recoil& AddRecoil(float amount, float returnSpeed) {
        auto& go = engine::GameObject::Create("Recoil");
        go.SetActive(false);
        auto& recoil = go.AddComponent<Recoil>();
        recoil._recoilAmount = amount;
        recoil._returnSpeed = returnSpeed;
        go.SetActive(true);
        return recoil;
    }
    static void Shoot(int shots) {
        for (int i = 0; i < shots; ++i) PawnShooting::LocalPlayerShot->Raise();
    }
};

TEST_F(RecoilCourse, TheViewKicksUpPerShotAndReturnsToWhereItStartedAlsoAtThePitchLimit) {
    struct Case {
        const char* name;
        float startPitch;
        int shots;
        float kickedPitch;   // right after the shots
    };
    const Case cases[] = {
        {"level view", 0.f, 3, -6.f},
        {"looking down", 30.f, 1, 28.f},
        {"near the upper limit", -57.f, 2, -PawnMovement::kPitchLimit},
        {"at the upper limit", -PawnMovement::kPitchLimit, 1, -PawnMovement::kPitchLimit},
    };
    PawnMovement& pawn = Spawn({0.f, 0.f, 0.f}, 0.f);
    Recoil& recoil = AddRecoil(2.f, 10.f);
    clients.Run(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pawn.RemoveRecoil(c.startPitch - pawn.Pitch());
        clients.Step();
        ASSERT_NEAR(pawn.Pitch(), c.startPitch, kNear);
        Shoot(c.shots);
        EXPECT_NEAR(pawn.Pitch(), c.kickedPitch, kNear) << "the view kicks at once, never past the limit";
        clients.Step();
        EXPECT_LT(recoil.Pending(), c.startPitch - c.kickedPitch + kNear);
        clients.RunFor(2.f);
        EXPECT_NEAR(pawn.Pitch(), c.startPitch, kNear) << "back where it started";
        EXPECT_FLOAT_EQ(recoil.Pending(), 0.f);
    }
}

TEST_F(RecoilCourse, WithoutAReturnSpeedTheKickStays) {
    PawnMovement& pawn = Spawn({0.f, 0.f, 0.f}, 0.f);
    Recoil& recoil = AddRecoil(2.f, 0.f);
    clients.Step();
    Shoot(1);
    clients.RunFor(2.f);
    EXPECT_NEAR(pawn.Pitch(), -2.f, kNear);
    EXPECT_FLOAT_EQ(recoil.Pending(), 2.f);
}

TEST_F(RecoilCourse, WithoutALocalPawnThePendingKickIsDropped) {
    PawnMovement& first = Spawn({0.f, 0.f, 0.f}, 0.f);
    Recoil& recoil = AddRecoil(2.f, 1.f);
    clients.Step();
    Shoot(2);
    clients.Step();
    ASSERT_GT(recoil.Pending(), 3.f);
    PawnComponent::DetachBody(first.gameObject());
    clients.Step();
    EXPECT_FLOAT_EQ(recoil.Pending(), 0.f);
    Shoot(1);
    EXPECT_FLOAT_EQ(recoil.Pending(), 0.f) << "no local pawn, no kick";

    PawnMovement& next = Spawn({2.f, 0.f, 0.f}, 0.f);
    clients.RunFor(1.f);
    EXPECT_NEAR(next.Pitch(), 0.f, kNear) << "the next life does not inherit the old kick";
}

// A killer facing a wall 2 m ahead, and the main camera with both cameras 10 m away.
class DeathCameraCourse : public test::PawnCourse {
protected:
    DeathCameraCourse() {
        Box({0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f}, "Floor");
        auto& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition(Vector3(10.f, 5.f, -10.f));
        cameraObject.AddComponent<engine::Camera>();
        cameraObject.AddComponent<FPCamera>();
        cameraObject.AddComponent<FollowKiller>();
        killer = &engine::GameObject::Create("Killer");
        killer->transform().SetPositionAndRotation(Vector3(0.f, 0.f, 0.f), Quaternion::Euler(0.f, 90.f, 0.f));
        clients.Step();
    }
    Vector3 CameraPosition() const { return engine::Camera::main()->transform().position(); }

    engine::GameObject* killer = nullptr;
};

TEST_F(DeathCameraCourse, FliesToThreeMetresInFrontOfTheKillersHead) {
    ASSERT_NE(DeathCamera(), nullptr);
    EXPECT_FALSE(DeathCamera()->enabled()) << "off until a death";
    FollowKiller::SetKillerBot(&killer->transform());
    EXPECT_TRUE(DeathCamera()->enabled());
    clients.RunFor(3.f);
    EXPECT_LT(Vector3::Distance(CameraPosition(), Vector3(3.f, FollowKiller::kHeadHeight, 0.f)), 0.01f) << "facing +X";
    ExpectLookingAtHead(killer->transform());
}

TEST_F(DeathCameraCourse, AWallBetweenStopsTheCameraOneMetreInFrontOfItOnTheKillersSide) {
    Box({2.f, 2.f, 0.f}, {0.2f, 4.f, 6.f}, "Wall");   // its near face at x = 1.9
    FollowKiller::SetKillerBot(&killer->transform());
    clients.RunFor(3.f);
    EXPECT_LT(Vector3::Distance(CameraPosition(), Vector3(0.9f, FollowKiller::kHeadHeight, 0.f)), 0.01f);
    ExpectLookingAtHead(killer->transform());
}

TEST_F(DeathCameraCourse, WithoutABotThePlayersOwnBodyIsFollowedAndASpawnEndsIt) {
    PawnMovement& own = Spawn({-5.f, 0.f, 5.f}, 0.f);
    clients.Step();
    MainFPCamera()->SetEnabled(false);   // as at a death
    FollowKiller::SetKillerBot(nullptr);
    EXPECT_EQ(DeathCamera()->Target(), &own.transform());
    EXPECT_TRUE(DeathCamera()->enabled());
    GameEvents::NotifyLocalPlayerSpawned();
    EXPECT_FALSE(DeathCamera()->enabled());
    EXPECT_TRUE(MainFPCamera()->enabled());
}

TEST_F(DeathCameraCourse, ABodyPutBackForAnotherLifeIsNoLongerFollowed) {
    PawnMovement& own = Spawn({-5.f, 0.f, 5.f}, 0.f);
    clients.Step();
    MainFPCamera()->SetEnabled(false);   // as at a death
    FollowKiller::SetKillerBot(nullptr);
    ASSERT_EQ(DeathCamera()->Target(), &own.transform());
    PawnComponent::DetachBody(own.gameObject());
    EXPECT_EQ(DeathCamera()->Target(), nullptr);
    auto view = std::make_shared<PawnComponent::ViewInfo>();
    view->ownerId = 7;
    view->viewID = 7001;
    PawnComponent::AttachBody(own.gameObject(), view, true);
    EXPECT_EQ(DeathCamera()->Target(), nullptr) << "the same body in someone else's life";
    const Vector3 before = CameraPosition();
    clients.Run(30);
    EXPECT_LT(Vector3::Distance(CameraPosition(), before), kNear) << "the camera stays where it was";
}

}  // namespace
