// The fixed rules of a bot: reaction time and weapons by difficulty, what it can see, where it aims.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/character/bots/Bot.h"
#include "game/character/bots/BotManager.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/weapons/HitscanWeapon.h"
#include "game/character/weapons/WeaponParams.h"
#include "tests/game/character/bots/BotArena.h"

using namespace torvex;
using engine::Vector3;
using Difficulty = Bot::GameDifficulty;
using torvex::test::BotArena;
using torvex::test::kFrame;

namespace {

// The mapping test covers only what is listed here, so a new weapon id has to be added by hand.
constexpr WeaponId kAllWeapons[] = {
    WeaponId::CQ16,    WeaponId::Carbine,      WeaponId::AMRifle, WeaponId::SCRifle, WeaponId::PDR,     WeaponId::Shotgun,
    WeaponId::Knife,   WeaponId::Pistol,       WeaponId::Pistol2, WeaponId::TwoPistols, WeaponId::Smg,  WeaponId::ShotgunRound,
    WeaponId::QK,      WeaponId::Sniper,       WeaponId::Slugger, WeaponId::Blaster, WeaponId::HMG,
};

TEST(BotRules, ReactionTimeByDifficultyAndNoneOutsideTheThree) {
    EXPECT_EQ(Bot::ReactionTime(Difficulty::Easy), 3.f);
    EXPECT_EQ(Bot::ReactionTime(Difficulty::Normal), 1.f);
    EXPECT_EQ(Bot::ReactionTime(Difficulty::Hard), 0.f);
    // The values on either side of the three difficulties must throw and not fall back to some
    // default time.
    EXPECT_THROW(Bot::ReactionTime(static_cast<Difficulty>(3)), std::out_of_range);
    EXPECT_THROW(Bot::ReactionTime(static_cast<Difficulty>(-1)), std::out_of_range);
}

TEST(BotRules, WeaponMappingOverEveryWeapon) {
    // The weapons an Easy bot may keep. Whatever else it is given becomes an SCRifle.
    const std::set<WeaponId> easyKept{WeaponId::Pistol, WeaponId::Pistol2, WeaponId::TwoPistols,
                                      WeaponId::Smg,    WeaponId::QK,      WeaponId::Slugger};
    for (WeaponId id : kAllWeapons) {
        SCOPED_TRACE(std::string(WeaponIdName(id)));
        const WeaponId hard = Bot::BotWeapon(id, Difficulty::Hard);
        const WeaponId normal = Bot::BotWeapon(id, Difficulty::Normal);
        const WeaponId easy = Bot::BotWeapon(id, Difficulty::Easy);
        // Hard changes only the Knife, and Normal builds on that and also swaps two rifles. So a
        // Knife becomes CQ16 on Hard and Normal but SCRifle on Easy, while a Sniper stays on Hard,
        // becomes PDR on Normal and SCRifle on Easy.
        EXPECT_EQ(hard, id == WeaponId::Knife ? WeaponId::CQ16 : id);
        if (id == WeaponId::Sniper || id == WeaponId::AMRifle)
            EXPECT_EQ(normal, WeaponId::PDR);
        else
            EXPECT_EQ(normal, hard);
        EXPECT_EQ(easy, easyKept.count(id) ? id : WeaponId::SCRifle);
        EXPECT_NE(normal, WeaponId::Knife);
        EXPECT_NE(easy, WeaponId::Knife);
    }
}

// ---- sight ------------------------------------------------------------------------------------------

using BotSight = BotArena;

TEST_F(BotSight, SeesOnlyWhatStandsAtLeastAMetreAheadWithNothingBetween) {
    Bot& bot = SpawnBot(kInSight);
    bot.transform().SetRotation(engine::Quaternion::identity);   // facing +Z
    // Offsets are from the bot. Since it faces +Z, z alone is the distance ahead, and it is this
    // that counts, not the length of the offset: (-3, 0, 0.5) is over 3 m away but only 0.5 m
    // ahead and so unseen, while (4, 0, 2) is 2 m ahead and seen.
    struct Case {
        Vector3 offset;
        bool seen;
        const char* what;
    } cases[] = {
        {{0.f, 0.f, 0.9f}, false, "0.9 m straight ahead"},
        {{0.f, 0.f, 0.94f}, false, "just short of 0.95 m ahead"},
        {{0.f, 0.f, 1.f}, true, "1 m ahead"},
        {{0.f, 0.f, 6.f}, true, "6 m ahead"},
        {{3.f, 0.f, 0.f}, false, "beside"},
        {{-3.f, 0.f, 0.5f}, false, "beside and a little ahead"},
        {{4.f, 0.f, 2.f}, true, "ahead and to the side"},
        {{0.f, 0.f, -4.f}, false, "behind"},
        {{0.f, 3.f, 0.5f}, false, "above, not far enough ahead"},
        {{-2.f, 0.f, 11.f}, false, "behind a crate"},
    };
    auto& target = engine::GameObject::Create("Target");
    for (const Case& c : cases) {
        // One target is moved from case to case and asked about without a frame in between, so the
        // answer has to come from the current transforms and not from a result kept from an
        // earlier step.
        target.transform().SetPosition(kInSight + c.offset);
        EXPECT_EQ(bot.HasLineOfSightTo(target.transform()), c.seen) << c.what;
    }
    // The target is 6 m along -X, and the yaw of -90 degrees turns the bot to face it. It is thus
    // far enough ahead, which leaves the wall as the only reason for not seeing it.
    target.transform().SetPosition(kBehindWall + Vector3(-6.f, 0.f, 0.f));
    Bot& behind = SpawnBot(kBehindWall);
    behind.transform().SetRotation(engine::Quaternion::Euler(0.f, -90.f, 0.f));   // facing -X, at the wall
    EXPECT_FALSE(behind.HasLineOfSightTo(target.transform())) << "the cross wall stands between";
}

// ---- aim --------------------------------------------------------------------------------------------

using BotAim = BotArena;

TEST_F(BotAim, PlayerStraightAboveOrBelowGivesAFiniteAimAndPitch) {
    SpawnPlayer();
    // The bot is placed dy below the player, so 3 means the player is overhead and the angle is
    // +90, and -3 gives -90. The horizontal offset is zero in both cases, so there is no heading
    // to normalise, and a division by its length would spread NaN into the aim and the pitch.
    for (float dy : {3.f, -3.f}) {
        Bot& bot = SpawnBot(kPlayerAt + Vector3(0.f, -dy, 0.f));
        clients.Step();
        EXPECT_NEAR(bot.AimAngle(), dy > 0.f ? 90.f : -90.f, 1e-3f);
        const engine::Ray aim = bot.GetAim();
        EXPECT_TRUE(Vector3::IsFinite(aim.direction));
        EXPECT_NEAR(aim.direction.y, dy > 0.f ? 1.f : -1.f, 1e-4f);
        EXPECT_TRUE(std::isfinite(bot.GetComponent<PawnMovement>()->Pitch()));
        // Destroyed at once and not at the end of a frame, so that the next round's step runs with
        // the new bot alone.
        engine::Object::DestroyImmediate(&bot.gameObject());
    }
}

TEST_F(BotAim, AimPointsAtThePlayerThroughTheBodysCorrection) {
    SpawnPlayer();
    Bot& bot = SpawnBot(kInSight, true);
    clients.Step();
    const engine::Ray aim = bot.GetAim();
    // The height is dropped so that only the heading is compared; the pitch of the aim would
    // otherwise add to the angle.
    Vector3 flat = aim.direction;
    flat.y = 0.f;
    // The body stands 4 degrees off; the aim turns back onto the player.
    EXPECT_LT(Vector3::Angle(flat, kPlayerAt - kInSight), 0.5f);
    // Shows that the body itself does not point at the player. Without this check the test would
    // also pass if body and aim were both turned straight at the player and no correction took
    // place.
    EXPECT_GT(Vector3::Angle(bot.transform().forward(), kPlayerAt - kInSight), 3.f);
}

// ---- reaction ---------------------------------------------------------------------------------------

class BotReaction : public BotArena, public ::testing::WithParamInterface<Difficulty> {};

// The frame (from 1) in which the sight time first exceeds the reaction time, added up as the bot does.
int FirstShotFrame(float reaction) {
    // Adds frame by frame instead of dividing, so that the float rounding is the same as in the
    // bot's own sum; a quotient could be one frame off.
    float seen = 0.f;
    int frame = 0;
    // The comparison is strict and comes after the addition. A reaction time of 0 therefore gives
    // frame 1, since one frame's time is already more than 0.
    do {
        seen += kFrame;
        ++frame;
    } while (!(seen > reaction));
    return frame;
}

TEST_P(BotReaction, FirstShotAfterTheReactionTimeOfUninterruptedSight) {
    *Bot::Difficulty = GetParam();
    SpawnPlayer();
    Bot& bot = SpawnBot(kInSight, true);
    auto* shooting = bot.GetComponent<PawnShooting>();
    const int expected = FirstShotFrame(Bot::ReactionTime(GetParam()));
    int firstShot = 0;
    // Runs five frames past the expected one, so that a late shot is reported with its frame,
    // while 0 means no shot came at all. The loop stops at the first shot, so one that comes too
    // early fails the comparison as well.
    for (int frame = 1; frame <= expected + 5 && !firstShot; ++frame) {
        Pin(bot);
        clients.Step();
        if (shooting->ShotEffectsPlayed() > 0) firstShot = frame;
    }
    EXPECT_EQ(firstShot, expected);
}

TEST_P(BotReaction, OneFrameOutOfSightRestartsTheCount) {
    *Bot::Difficulty = GetParam();
    PawnMovement& movement = SpawnPlayer();
    Bot& bot = SpawnBot(kInSight, true);
    auto* shooting = bot.GetComponent<PawnShooting>();
    const float reaction = Bot::ReactionTime(GetParam());
    const int expected = FirstShotFrame(reaction);
    // In sight for all but the last two frames of the reaction time (a second for a bot without one).
    const int before = reaction > 0.f ? expected - 2 : 60;
    // For a bot with a reaction time this stops two frames short of the first shot. If the break
    // only paused the count, the shot would come about two frames after the player's return and
    // not after the full expected number.
    for (int frame = 1; frame <= before; ++frame) {
        Pin(bot);
        clients.Step();
    }
    // A Hard bot has no delay and has been firing during this second, so only the other two must
    // still be without a shot.
    if (reaction > 0.f) {
        ASSERT_EQ(shooting->ShotEffectsPlayed(), 0);
    }
    // Behind the bot for one frame, then back in front of it.
    movement.ForcePosition(kInSight + Vector3(3.f, 0.05f, 0.f));
    Pin(bot);
    // The one frame out of sight. The player is moved before the step, so the bot's update in this
    // step already finds it gone.
    clients.Step();
    // Read after the hidden frame, so that shots a Hard bot fired earlier are not taken for the
    // first one after the return.
    const int shotsBefore = shooting->ShotEffectsPlayed();
    movement.ForcePosition(kPlayerAt + Vector3(0.f, 0.05f, 0.f));
    int firstShot = 0;
    for (int frame = 1; frame <= expected + 5 && !firstShot; ++frame) {
        Pin(bot);
        clients.Step();
        if (shooting->ShotEffectsPlayed() > shotsBefore) firstShot = frame;
    }
    EXPECT_EQ(firstShot, expected) << "the count starts again from the frame after the break";
}

INSTANTIATE_TEST_SUITE_P(Difficulties, BotReaction,
                         ::testing::Values(Difficulty::Easy, Difficulty::Normal, Difficulty::Hard),
                         [](const auto& info) {
                             // The text becomes part of the test's name, where GoogleTest accepts
                             // no spaces or punctuation and wants each one to be different.
                             return std::string(info.param == Difficulty::Easy     ? "Easy"
                                                : info.param == Difficulty::Normal ? "Normal"
                                                                                   : "Hard");
                         });

// ---- set-up -----------------------------------------------------------------------------------------

TEST_F(BotArena, AWokenBotCountsUntilItsObjectGoesAndCarriesAWeaponOfItsDifficulty) {
    *Bot::Difficulty = Difficulty::Easy;
    // The six weapons that Easy keeps, plus the SCRifle that replaces the others.
    const std::set<WeaponId> easy{WeaponId::Pistol, WeaponId::Pistol2, WeaponId::TwoPistols, WeaponId::Smg,
                                  WeaponId::QK,     WeaponId::Slugger, WeaponId::SCRifle};
    std::vector<Bot*> bots;
    // Twelve bots in a row 1 m apart, at z offsets from -6 to 5, so that the weapon rule is
    // checked on more than one bot.
    for (int i = 0; i < 12; ++i) bots.push_back(&SpawnBot(kFarEast + Vector3(0.f, 0.f, static_cast<float>(i - 6))));
    EXPECT_EQ(*Bot::Count, 12);
    for (Bot* bot : bots) {
        EXPECT_TRUE(easy.count(bot->CurrentWeaponId())) << WeaponIdName(bot->CurrentWeaponId());
        ASSERT_NE(bot->Weapon(), nullptr);
        // The reserve is the largest int, so reloading does not run a bot out of ammunition in
        // practice.
        EXPECT_EQ(bot->Weapon()->BulletsAvailableForReload(), std::numeric_limits<int>::max());
        // The agent may move the bot but must not turn it, otherwise it would work against the
        // bot's own turning towards its target.
        EXPECT_FALSE(bot->Agent()->updateRotation());
    }
    // Destroy takes effect only in the course of a frame, so the count is read after a step. It
    // goes from 12 to 11 with the object itself, not with a death.
    engine::Object::Destroy(&bots[0]->gameObject());
    clients.Step();
    EXPECT_EQ(*Bot::Count, 11);
}

TEST_F(BotArena, WithoutSpawnersNoBotIsMadeAndNothingIsDrawnFromTheEmptyList) {
    EXPECT_FALSE(BotManager::SpawnBot({}, BotsBuilder::kBotTemplate));
    // This list is not empty, but its one handle points to nothing. A check of the size alone
    // would let it through, so the spawner has to be tested after the handle is resolved.
    std::vector<engine::Handle<BotSpawner>> gone(1);   // a spawner destroyed since it was found
    EXPECT_FALSE(BotManager::SpawnBot(gone, BotsBuilder::kBotTemplate));
    clients.Step();
    EXPECT_EQ(*Bot::Count, 0);
}

TEST_F(BotArena, AnUnknownDifficultyIsRefusedAtSetUpAndCountsNothing) {
    *Bot::Difficulty = static_cast<Difficulty>(5);
    // The exception leaves the set-up half way. Count must still read 0 after the next step, so a
    // bot that was refused may neither stay counted nor take the count below zero when its object
    // goes.
    EXPECT_THROW(SpawnBot(kFarEast), std::out_of_range);
    clients.Step();
    EXPECT_EQ(*Bot::Count, 0);
}

}  // namespace
