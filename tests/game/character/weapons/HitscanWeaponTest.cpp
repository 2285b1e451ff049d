/*
 * Fires hitscan weapons at boxes placed on known rays and checks damage, messages, decals and
 * ammunition. A scripted aim supplies the rays, the weapon resolves each pellet against the
 * physics scene, and a fake owner records the effects, messages and reloads the weapon asks for.
 * Time passes only where a test runs the client, as for spawn protection; the shot time is just a
 * number handed to TryShoot. The closing tests cover the factory, which reads weapon definitions
 * from test assets, and the layer masks of players and bots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/net/Network.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/character/pawn/LocalPlayerState.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/weapons/HitBox.h"
#include "game/character/weapons/Hitscan.h"
#include "game/character/weapons/HitscanWeapon.h"
#include "game/character/weapons/WeaponFactory.h"
#include "game/character/weapons/WeaponParams.h"
#include "game/foundation/GameLayers.h"
#include "tests/game/character/weapons/WeaponFakes.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::Ray;
using engine::Vector3;

namespace {

// The body box spans y 0.5 to 1.5 and the head box 1.6 to 2.0, so a level ray at either height
// meets exactly one of them.
constexpr float kBodyHeight = 1.f;
constexpr float kHeadHeight = 1.8f;

// Sets no reserve. The tests rely on the weapon starting with five further clips, for example 150
// bullets for a clip of 30. Spread defaults to zero, so pellets follow the aim ray exactly.
WeaponParams Params(int bullets, int pellets, int damage, bool knife = false, float spread = 0.f) {
    WeaponParams p;
    p.bullets = bullets;
    p.bulletsPerShot = pellets;
    p.damagePerSingleBullet = damage;
    p.isKnife = knife;
    p.range = 50;
    p.spread = spread;
    return p;
}

// A map wall at z 20 and remote pawns at z 10 with a body box and a head box, past spawn protection.
class Arena : public ::testing::Test {
protected:
    // The layers are registered first because the weapons' masks are built from them. The wall is
    // 1 thick and centred at z 20, so rays from z 0 meet it at 19.5, within the default range of
    // 50.
    void SetUp() override {
        GameLayers::Register();
        engine::net::Network::SetOfflineMode(true);
        auto& wall = GameObject::Create("Wall");
        wall.transform().SetPosition({0.f, 0.f, 20.f});
        wall.AddComponent<engine::BoxCollider>().SetSize({200.f, 200.f, 1.f});
    }

    // The boxes are added before AttachBody and then tied to the pawn's health, which is how a hit
    // on a child object reaches the pawn. A new pawn is still under spawn protection, so create
    // pawns first and call EndSpawnProtection afterwards if they are to take damage.
    PawnHealth& MakePawn(float x) {
        auto& pawn = GameObject::Create("Pawn");
        pawn.transform().SetPosition({x, 0.f, 10.f});
        auto& health = pawn.AddComponent<PawnHealth>();
        AddBox(pawn, "Body", {0.f, kBodyHeight, 0.f}, {1.f, 1.f, 1.f}, false);
        AddBox(pawn, "Head", {0.f, kHeadHeight, 0.f}, {0.4f, 0.4f, 0.4f}, true);
        PawnComponent::AttachBody(pawn, std::make_shared<PawnComponent::ViewInfo>(), true);
        for (auto* box : pawn.GetComponentsInChildren<HitBox>(true)) box->Init(health, false);
        return health;
    }

    static void AddBox(GameObject& pawn, const char* name, const Vector3& at, const Vector3& size, bool head) {
        auto& part = GameObject::Create(name, &pawn.transform());
        part.transform().SetLocalPosition(at);
        part.AddComponent<engine::BoxCollider>().SetSize(size);
        part.AddComponent<HitBox>()._isHead = head;
    }

    void EndSpawnProtection() { clients.RunFor(static_cast<float>(PawnHealth::kSpawnProtectionSeconds)); }

    // The bot flag goes to both the weapon and its Hitscan, so the layers the rays can hit agree
    // with the kind of shooter.
    HitscanWeapon Make(const WeaponParams& params, bool bot = false) {
        return HitscanWeapon(params, owner, std::make_shared<Hitscan>(bot), owner, 4, bot);
    }

    static Ray AimAt(float x, float height) { return Ray({x, height, 0.f}, Vector3::forward); }

    test::ClientHarness clients{1};
    // The weapons made in one test share this owner, so its counters and lists add up across them.
    // Expected values are therefore running totals unless a test clears a list first.
    test::FakeWeaponOwner owner;
    test::ScriptedAim aim;
};

TEST_F(Arena, EveryPelletDamagesAndTheHeadDoublesExceptForTheKnife) {
    struct Case {
        const char* name;
        WeaponParams params;
        float height;
        // Pellets times damage, doubled on the head except for the knife: 8 * 9 = 72 on the body
        // and 144 on the head for the shotgun.
        int expectedTotal;
        bool headshotMark;
    };
    const Case cases[] = {
        {"rifle on the body", Params(30, 1, 25), kBodyHeight, 25, false},
        {"rifle on the head", Params(30, 1, 25), kHeadHeight, 50, true},
        {"shotgun on the body", Params(48, 8, 9), kBodyHeight, 72, false},
        {"shotgun on the head", Params(48, 8, 9), kHeadHeight, 144, true},
        {"knife on the head", Params(0, 1, 40, true), kHeadHeight, 40, false},
    };
    std::vector<PawnHealth*> pawns;
    // One pawn per case, 5 apart, so that each damage total starts at zero and no ray meets a
    // neighbour's box. They are created together so that a single wait ends the protection of them
    // all.
    for (std::size_t i = 0; i < std::size(cases); ++i) pawns.push_back(&MakePawn(5.f * static_cast<float>(i)));
    EndSpawnProtection();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        HitscanWeapon weapon = Make(c.params);
        aim.last = AimAt(5.f * static_cast<float>(i), c.height);
        ASSERT_TRUE(weapon.TryShoot(aim, 1.f, Team::Alpha)) << c.name;
        EXPECT_EQ(pawns[i]->TotalDamageByMe(), c.expectedTotal) << c.name;
        EXPECT_EQ(pawns[i]->IsHeadshot(), c.headshotMark) << c.name;
    }
    EXPECT_EQ(owner.shotMessages + owner.wallHitMessages, 0) << "pawn hits send no shot message";
}

TEST_F(Arena, APelletOnTheBodyAfterOneOnTheHeadKeepsTheMarkAndALaterBodyShotClearsIt) {
    PawnHealth& pawn = MakePawn(0.f);
    EndSpawnProtection();
    HitscanWeapon twoPellets = Make(Params(20, 2, 10));
    // The head ray comes first on purpose: 10 * 2 + 10 = 30, and the mark must survive the body
    // pellet that follows within the same shot.
    aim.rays = {AimAt(0.f, kHeadHeight), AimAt(0.f, kBodyHeight)};
    ASSERT_TRUE(twoPellets.TryShoot(aim, 1.f, Team::Alpha));
    EXPECT_EQ(pawn.TotalDamageByMe(), 30) << "doubled for the first pellet only";
    EXPECT_TRUE(pawn.IsHeadshot());

    // A separate shot, unlike the second pellet above, starts the headshot mark afresh.
    HitscanWeapon rifle = Make(Params(30, 1, 10));
    ASSERT_TRUE(rifle.TryShoot(aim, 2.f, Team::Alpha));
    EXPECT_FALSE(pawn.IsHeadshot());
}

TEST_F(Arena, ProtectedPawnsTakeNoDamageAndATargetWithoutPawnTakesItsOwn) {
    PawnHealth& pawn = MakePawn(0.f);
    HitscanWeapon rifle = Make(Params(30, 1, 25));
    aim.last = AimAt(0.f, kBodyHeight);
    // No time has been run since the pawn was made, so it is still protected. The shot itself
    // counts as fired; only the damage is refused.
    ASSERT_TRUE(rifle.TryShoot(aim, 1.f, Team::Alpha));
    EXPECT_EQ(pawn.TotalDamageByMe(), 0) << "the target decides, under spawn protection it refuses";

    auto& targetObject = GameObject::Create("Target");
    // Enemies is one of the two layers a player's rays can hit. The object has neither HitBox nor
    // PawnHealth, so the weapon has to deal with the target component directly: 25 doubled for the
    // head gives 50.
    targetObject.SetLayer(GameLayers::Enemies);
    targetObject.transform().SetPosition({10.f, 0.f, 10.f});
    targetObject.AddComponent<engine::BoxCollider>();
    auto& target = targetObject.AddComponent<test::TargetBox>();
    target.head = true;
    aim.last = AimAt(10.f, 0.f);
    ASSERT_TRUE(rifle.TryShoot(aim, 2.f, Team::Alpha));
    EXPECT_EQ(target.damageTaken, 50);
}

TEST_F(Arena, WallsGetADecalAndAWallHitMessageButTheKnifeOnlySendsItsShot) {
    HitscanWeapon rifle = Make(Params(30, 1, 25));
    aim.last = AimAt(50.f, 0.f);   // past every pawn, into the wall
    ASSERT_TRUE(rifle.TryShoot(aim, 1.f, Team::Alpha));
    EXPECT_EQ(owner.decals.size(), 1u);
    EXPECT_EQ(owner.wallHitMessages, 1);
    EXPECT_EQ(owner.shotMessages, 0);

    WeaponParams knifeParams = Params(0, 1, 40, true);
    // A range of 30 still reaches the wall at 19.5, so the missing decal comes from the weapon
    // being a knife and not from the distance.
    knifeParams.range = 30;
    HitscanWeapon knife = Make(knifeParams);
    ASSERT_TRUE(knife.TryShoot(aim, 2.f, Team::Alpha));
    EXPECT_EQ(owner.decals.size(), 1u);
    EXPECT_EQ(owner.wallHitMessages, 1);
    EXPECT_EQ(owner.shotMessages, 1);

    // A ray that hits nothing is reported as a plain shot, which raises the count from the knife's
    // 1 to 2.
    aim.last = Ray({0.f, 0.f, 0.f}, Vector3::back);   // nothing behind
    ASSERT_TRUE(rifle.TryShoot(aim, 3.f, Team::Alpha));
    EXPECT_EQ(owner.shotMessages, 2);
}

TEST_F(Arena, SpreadIsRepeatableFromTheSeedAndStaysInsideItsCone) {
    constexpr float kSpread = 0.08f;
    HitscanWeapon shotgun = Make(Params(48, 8, 9, false, kSpread));
    aim.last = AimAt(50.f, 0.f);
    // The same seed is set again right before the second shot; any random number drawn in between
    // would shift the pellets and break the exact comparison below.
    engine::Random::InitState(42);
    ASSERT_TRUE(shotgun.TryShoot(aim, 1.f, Team::Alpha));
    const auto first = owner.decals;
    owner.decals.clear();
    engine::Random::InitState(42);
    ASSERT_TRUE(shotgun.TryShoot(aim, 2.f, Team::Alpha));

    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(owner.decals, first);
    // The wall's centre at 20 less half its thickness. A spread of 0.08 then allows an offset of
    // 19.5 * 0.08 = 1.56 on the wall, with a thousandth added for rounding.
    const float wallDistance = 19.5f;
    float widest = 0.f;
    for (const Vector3& p : first) {
        const float off = std::hypot(p.x - 50.f, p.y);
        widest = std::max(widest, off);
        EXPECT_LE(off, wallDistance * kSpread * 1.001f);
    }
    EXPECT_GT(widest, 0.f) << "the pellets scatter";
}

TEST_F(Arena, AClipThatIsNotAMultipleOfThePelletsEndsAtZero) {
    HitscanWeapon shotgun = Make(Params(20, 8, 9));
    aim.last = AimAt(50.f, 0.f);
    // The clip goes 20, 12, 4, 0. The third shot has only 4 bullets for 8 pellets, yet it is fired
    // and ends at zero instead of going negative.
    for (int shot = 0; shot < 3; ++shot) ASSERT_TRUE(shotgun.TryShoot(aim, 1.f, Team::Alpha));
    EXPECT_EQ(owner.shotFX, (std::vector<bool>{false, false, true})) << "the short shot is the last";
    EXPECT_EQ(shotgun.Ammo(), 0);
    EXPECT_FALSE(shotgun.TryShoot(aim, 2.f, Team::Alpha));
    EXPECT_EQ(owner.shotFX.size(), 3u) << "an empty clip asks for no effects";
    // The state shows whole shots, rounded down: the reserve of 100 bullets over 8 pellets gives
    // 12.
    EXPECT_EQ(shotgun.GetAmmoState(), "0/12");
    EXPECT_TRUE(*LocalPlayerState::AmmoAvailable);

    ASSERT_TRUE(shotgun.ReloadIfNecessary());
    // The clip of 20 holds 20 / 8 = 2 whole shots, and that is the number the animation gets.
    EXPECT_EQ(owner.reloadAnims, (std::vector<int>{2})) << "shells, in whole shots";
    EXPECT_EQ(owner.reloadMessages, 1);
    // A reload takes two calls: one starts it, and this one completes it. Here 20 bullets move
    // from the reserve of 100 into the clip.
    shotgun.OnReloadingFinished();
    EXPECT_EQ(shotgun.Ammo(), 20);
    EXPECT_EQ(shotgun.BulletsAvailableForReload(), 80);
    EXPECT_EQ(owner.finishedReloads, 1);
    EXPECT_FALSE(shotgun.TryReload()) << "a full clip";
}

TEST_F(Arena, OnlyTheShotThatEmptiesTheClipIsTheLastAndOnlyAnEmptyClipRefuses) {
    struct Case {
        const char* name;
        WeaponParams params;
        int triggerPulls;
        std::vector<bool> shotFX;   // isLastShot of each shot fired
        int clipAfter;
        int reserve;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    const Case cases[] = {
        {"shotgun of two whole shots", Params(16, 8, 9), 3, {false, true}, 0, 80},
        {"knife", Params(0, 1, 40, true), 2, {false, false}, 0, 0},
        {"endless clip", Params(-1, 1, 10), 3, {false, false, false}, -4, -5},
        {"huge clip", Params(kMax, 1, 10), 1, {false}, kMax - 1, kMax},
    };
    aim.last = Ray({0.f, 0.f, 0.f}, Vector3::back);
    for (const Case& c : cases) {
        // The owner outlives the case, so the previous weapon's shots have to be cleared before
        // the lists are compared.
        owner.shotFX.clear();
        HitscanWeapon weapon = Make(c.params);
        int fired = 0;
        for (int pull = 0; pull < c.triggerPulls; ++pull) fired += weapon.TryShoot(aim, 1.f, Team::Alpha) ? 1 : 0;
        EXPECT_EQ(fired, static_cast<int>(c.shotFX.size())) << c.name;
        EXPECT_EQ(owner.shotFX, c.shotFX) << c.name;
        EXPECT_EQ(weapon.Ammo(), c.clipAfter) << c.name;
        EXPECT_EQ(weapon.BulletsAvailableForReload(), c.reserve) << c.name;
    }
}

TEST_F(Arena, AReloadFromASmallerReserveStillFillsTheClip) {
    HitscanWeapon rifle = Make(Params(30, 1, 25));
    aim.last = Ray({0.f, 0.f, 0.f}, Vector3::back);
    auto fire = [&](int shots) {
        for (int i = 0; i < shots; ++i) ASSERT_TRUE(rifle.TryShoot(aim, 1.f, Team::Alpha));
    };
    // Leaves 3 in the clip, so the reload takes only the missing 27 and the reserve falls from 150
    // to 123. Four full clips then bring it to 3.
    fire(27);
    ASSERT_TRUE(rifle.TryReload());
    EXPECT_EQ(owner.reloadAnims.back(), -1) << "a one-pellet weapon reloads its whole clip at once";
    rifle.OnReloadingFinished();
    for (int clip = 0; clip < 4; ++clip) {
        fire(30);
        ASSERT_TRUE(rifle.ReloadIfNecessary());
        rifle.OnReloadingFinished();
    }
    ASSERT_EQ(rifle.BulletsAvailableForReload(), 3);
    fire(30);
    ASSERT_TRUE(rifle.TryReload());
    rifle.OnReloadingFinished();
    // The 3 bullets left are enough for a full clip of 30, and the reserve stops at 0 rather than
    // at -27.
    EXPECT_EQ(rifle.Ammo(), 30);
    EXPECT_EQ(rifle.BulletsAvailableForReload(), 0);
    fire(30);
    EXPECT_FALSE(rifle.TryReload()) << "an empty reserve";
    EXPECT_FALSE(*LocalPlayerState::AmmoAvailable);

    rifle.ForceInfiniteBulletsForReload();
    ASSERT_TRUE(rifle.TryReload());
    rifle.OnReloadingFinished();
    // Even the infinite reserve is counted down by a reload; it is merely set to the largest int
    // beforehand.
    EXPECT_EQ(rifle.BulletsAvailableForReload(), std::numeric_limits<int>::max() - 30);
    rifle.FillAmmo();
    EXPECT_TRUE(rifle.IsFull());
}

TEST_F(Arena, TheKnifeNeedsNoAmmunitionAndNeverReloads) {
    HitscanWeapon knife = Make(Params(0, 1, 40, true));
    aim.last = Ray({0.f, 0.f, 0.f}, Vector3::back);
    EXPECT_TRUE(knife.TryShoot(aim, 1.f, Team::Alpha));
    EXPECT_TRUE(knife.TryShoot(aim, 2.f, Team::Alpha));
    // The clip starts at zero and stays there. For the knife an empty clip must not refuse a shot,
    // and neither reload call may start anything.
    EXPECT_EQ(knife.Ammo(), 0);
    EXPECT_EQ(knife.LastShotTime, 2.f);
    EXPECT_FALSE(knife.TryReload());
    EXPECT_FALSE(knife.ReloadIfNecessary());
    EXPECT_EQ(knife.GetAmmoState(), "");
}

TEST_F(Arena, ABusyAnimationRefusesTheShotWithoutUsingAmmunition) {
    HitscanWeapon rifle = Make(Params(30, 1, 25));
    owner.busy = true;
    EXPECT_FALSE(rifle.TryShoot(aim, 1.f, Team::Alpha));
    EXPECT_EQ(rifle.Ammo(), 30);
    // A refused shot must leave the time of the last shot alone as well as the clip.
    EXPECT_EQ(rifle.LastShotTime, 0.f);
}

TEST_F(Arena, ABotsBulletsGoToTheLocalPawnOnlyAndNeverDouble) {
    auto& local = GameObject::Create("LocalPawn");
    local.transform().SetPosition({0.f, 0.f, 10.f});
    auto& health = local.AddComponent<PawnHealth>();
    local.AddComponent<engine::CharacterController>();
    auto view = std::make_shared<PawnComponent::ViewInfo>();
    // Marks the pawn as the local player's, which is what separates it from the remote ones made
    // by MakePawn. It has no hit boxes; its character controller is the collider added here.
    view->isMine = true;
    PawnComponent::AttachBody(local, view, true);
    MakePawn(5.f);   // a remote pawn the bot's rays pass through
    EndSpawnProtection();

    auto& botObject = GameObject::Create("Bot");
    HitscanWeapon botRifle = Make(Params(30, 1, 25), true);
    botRifle.BotOwner = &botObject.transform();
    aim.last = AimAt(0.f, 1.f);
    ASSERT_TRUE(botRifle.TryShoot(aim, 1.f, Team::Beta));
    EXPECT_EQ(health.DamageFromBots(), 25.f);
    // At this height a player's ray would meet the head box. The bot's ray goes on to the wall,
    // and a total of 1 also shows that the first shot did not get that far.
    aim.last = AimAt(5.f, kHeadHeight);
    ASSERT_TRUE(botRifle.TryShoot(aim, 2.f, Team::Beta));
    EXPECT_EQ(owner.wallHitMessages, 1) << "remote pawns are not on the bot's layers";
}

TEST(WeaponFactory, MakesTheFirstDefinitionOfAnIdentifierAndRefusesAMissingOne) {
    test::ClientHarness clients{1};
    // The asset root has to be set before the factory is built and asked for a weapon.
    engine::Resources::SetRoot(std::string(TORVEX_TEST_ASSETS_DIR) + "/weapons/rated");
    GameLayers::Register();
    test::FakeWeaponOwner owner;
    WeaponFactory factory(owner, owner, 7, false);
    auto shotgun = factory.CreateWeapon(WeaponId::Shotgun);
    EXPECT_EQ(shotgun->Range, 20);
    EXPECT_EQ(shotgun->OwnerId, 7);
    // The clip gives 44 / 8 = 5 whole shots, and the reserve of 5 * 44 = 220 gives 27, both
    // rounded down.
    EXPECT_EQ(shotgun->GetAmmoState(), "5/27") << "44 bullets of 8 pellets: five whole shots";
    auto sniper = factory.CreateWeapon(WeaponId::Sniper);
    EXPECT_TRUE(sniper->HasSniperScope());
    EXPECT_FALSE(shotgun->HasSniperScope());
    // An identifier without a definition in these assets has to throw rather than return an empty
    // pointer.
    EXPECT_THROW(factory.CreateWeapon(WeaponId::HMG), std::out_of_range);
}

TEST(Hitscan, PlayersHitEnemiesAndBotsHitTheLocalPlayer) {
    GameLayers::Register();
    // Layer 0 is in both masks, so walls stop either kind of shooter. The other bit decides who
    // can be hit, and neither mask includes the other's target layer.
    const int defaultBit = engine::LayerMask::Bit(0);
    EXPECT_EQ(Hitscan(false).Mask, defaultBit | engine::LayerMask::Bit(GameLayers::Enemies));
    EXPECT_EQ(Hitscan(true).Mask, defaultBit | engine::LayerMask::Bit(GameLayers::LocalPlayer));
}

}  // namespace
