// e2e_bot_poses_screenshot PATH: a training match in the window, started from the main screen as a
// finger would; two bots are stood a few metres in front of the player, one aiming steeply up and one
// shot dead, and once the death has played the frame is written to PATH. Exits 0 when both were placed
// and the camera saw both.
#include <cstdio>

#include "engine/app/App.h"
#include "engine/app/AppOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/net/Network.h"
#include "engine/render/Camera.h"
#include "game/character/bots/Bot.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnVisibility.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "tests/support/MatchFlow.h"

using namespace torvex;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kAimUpDegrees = -50.f;   // the aim angle grows downwards

// Stands the bot at `at`, facing `towards`, with its own will and its walking switched off.
void Stand(Bot& bot, const Vector3& at, const Vector3& towards) {
    bot.SetEnabled(false);
    if (auto* agent = bot.GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
    Vector3 facing = towards - at;
    facing.y = 0.f;
    bot.transform().SetPositionAndRotation(at, Quaternion::LookRotation(facing.normalized()));
}

// Whether the last drawn frame's camera saw the bot's body.
bool Seen(const Bot& bot) {
    const auto* visibility = bot.GetComponentInChildren<PawnVisibility>();
    return visibility && visibility->IsVisible();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: e2e_bot_poses_screenshot PATH\n");
        return 2;
    }
    engine::EngineOptions engineOptions;
    engineOptions.headless = false;
    engine::Engine game(engineOptions);
    engine::AppOptions appOptions;
    appOptions.screenshotPath = argv[1];
    int frame = 0, shownSince = -1, spawnedAt = -1, placedAt = -1, killedAt = -1;
    bool bothSeen = false;
    engine::Handle<Bot> aiming, dead;
    Vector3 aimingAt, deadAt, eyes;
    appOptions.afterStep = [&] {
        using Action = engine::AppOptions::FrameAction;
        ++frame;
        if (frame > 60 * 120) return Action::Stop;
        if (shownSince < 0 || frame - shownSince < 150) {
            if (shownSince < 0 && test::Shown(ShopSceneBuilder::kTrainingEasyButton)) shownSince = frame;
            if (shownSince >= 0 && frame - shownSince == 149) test::Press(ShopSceneBuilder::kTrainingEasyButton);
            return Action::Continue;
        }
        if (spawnedAt < 0) {
            if (frame % 10 == 0) test::Press(MainSceneBuilder::kSpawnButton);
            if (PawnMovement* own = PawnMovement::Local()) {
                own->GetComponent<PawnHealth>()->_invincible = true;
                spawnedAt = frame;
            }
            return Action::Continue;
        }
        if (placedAt < 0) {
            // Past the bots' spawn protection and the screen's cover.
            if (frame - spawnedAt < 60 * 6) return Action::Continue;
            const auto bots = engine::Object::FindObjectsOfType<Bot>();
            if (bots.size() < 2) return Action::Continue;
            const engine::Transform& camera = engine::Camera::main()->transform();
            eyes = camera.position();
            Vector3 ahead = camera.forward();
            ahead.y = 0.f;
            ahead = ahead.normalized();
            const Vector3 side = Vector3::Cross(Vector3::up, ahead).normalized();
            const Vector3 feet = PawnMovement::Local()->transform().position();
            aimingAt = feet + ahead * 4.f + side * 1.2f;
            deadAt = feet + ahead * 4.f - side * 1.2f;
            aiming = engine::Handle<Bot>(bots[0]);
            dead = engine::Handle<Bot>(bots[1]);
            placedAt = frame;
        }
        if (!aiming || !dead) return Action::Stop;
        Stand(*aiming, aimingAt, eyes);
        if (auto* movement = aiming->GetComponent<PawnMovement>()) movement->BotSetAimPitch(kAimUpDegrees);
        Stand(*dead, deadAt, eyes);
        if (killedAt < 0) {
            dead->GetComponent<PawnHealth>()->TakeDamage(PawnHealth::kMaxHealth, engine::net::Network::localPlayerId(),
                                                          Team::Alpha, deadAt, Vector3::up,
                                                          PawnHealth::DamageType::Bullet, std::nullopt);
            killedAt = frame;
            return Action::Continue;
        }
        if (frame - killedAt < 90) return Action::Continue;
        bothSeen = Seen(*aiming) && Seen(*dead);
        return Action::Screenshot;
    };
    engine::App app(game, appOptions);
    game.scenes().LoadNow("ShopScene");
    if (const int result = app.Run(); result != 0) return result;
    if (killedAt < 0) {
        std::fprintf(stderr, "e2e_bot_poses_screenshot: the bots were not placed\n");
        return 1;
    }
    if (!bothSeen) {
        std::fprintf(stderr, "e2e_bot_poses_screenshot: the camera did not see both bots\n");
        return 1;
    }
    return 0;
}
