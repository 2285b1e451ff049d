/*
 * Builds the scene the grenade tests run in and gives them two helpers to act on it. SetUp
 * registers a builder under the scene name, enters an offline room, loads the scene and steps the
 * client once. After that a test throws through Throw, advances time through the harness and reads
 * the result from the explosion pool. The pool is looked up in the current scene on each count, so
 * the helpers keep working after a test loads the scene again.
 */
#pragma once
// One offline client in a small scene of its own: a floor, a main camera, the combat sound and the
// explosion pool and the rocket launcher as a match scene builds them. Shared by the grenade and rocket tests of this folder.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/character/weapons/Explosion.h"
#include "game/character/weapons/ExplosionPool.h"
#include "game/character/weapons/Grenade.h"
#include "game/character/weapons/Rocket.h"
#include "game/character/weapons/RocketShooting.h"
#include "game/character/weapons/SoundManager.h"
#include "game/scenes/CombatSceneBuilder.h"
#include "game/scenes/GameSetup.h"
#include "tests/support/ClientHarness.h"

namespace torvex::test {

class GrenadeArena : public ::testing::Test {
public:
    static constexpr const char* kScene = "GrenadeArena";
    static constexpr float kClipSeconds = 0.3f;

    void SetUp() override {
        GameSetup::RegisterAll();
        engine::SceneManager::RegisterBuilder(kScene, [](engine::Scene& scene) {
            // The box is 1 high and centred at y -0.5, so its upper face lies at y 0 and a start
            // height in a test is the height above the floor.
            auto& floor = scene.CreateObject("Floor");
            floor.transform().SetPosition(engine::Vector3(0.f, -0.5f, 0.f));
            floor.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(200.f, 1.f, 200.f));
            auto& camera = scene.CreateObject("Main Camera");
            camera.SetTag("MainCamera");
            camera.transform().SetPosition(engine::Vector3(0.f, 1.6f, -5.f));
            camera.AddComponent<engine::Camera>();
            auto& sound = scene.CreateObject("SoundManager");
            // The object stays inactive until the template name and both clips are set, so the
            // component is not active with empty fields. The pool below follows the same order.
            sound.SetActive(false);
            auto& manager = sound.AddComponent<SoundManager>();
            manager._oneShotTemplate = "OneShotAudio";
            manager._explosionSound = engine::AudioClip::Create(kClipSeconds);
            manager._grenadeTouchSound = engine::AudioClip::Create(kClipSeconds);
            sound.SetActive(true);
            auto& pool = scene.CreateObject("ExplosionPool");
            pool.SetActive(false);
            pool.AddComponent<ExplosionPool>()._explosionTemplate = Explosion::kTemplateName;
            pool.SetActive(true);
            auto& rockets = scene.CreateObject("RocketShooting");
            rockets.AddComponent<engine::net::NetworkView>().sceneViewId = CombatSceneBuilder::kRocketShootingViewId;
            rockets.AddComponent<RocketShooting>()._rocketTemplate = Rocket::kTemplateName;
        });
        // Offline mode and the room come before the load, so the client is already in a room when
        // the scene's network view is created.
        engine::net::Network::SetOfflineMode(true);
        engine::net::Network::CreateRoom("arena", engine::net::RoomOptions{});
        clients.engine().scenes().LoadNow(kScene);
        clients.Step();
    }

    // A grenade as the throw handler makes it, thrown by the local player now.
    Grenade& Throw(const engine::Vector3& at, const engine::Vector3& direction) {
        // The grenade destroys itself at its fuse, which ends the life of the returned reference.
        // A test that runs that far has to hold an engine::Handle instead.
        engine::GameObject& go = engine::Instantiate(Grenade::kTemplateName, at);
        Grenade& grenade = *go.GetComponent<Grenade>();
        grenade.Throw(at, direction, engine::net::Network::time(), engine::net::Network::localPlayerId(), Team::Alpha);
        return grenade;
    }

    // Adds one for each effect that exists and whose own object is active; an empty entry counts
    // as zero. The scene must hold a pool, since the result of Find is used unchecked.
    static int ActiveEffects() {
        int n = 0;
        for (const auto& effect : ExplosionPool::Find()->Effects()) n += effect && effect->gameObject().activeSelf();
        return n;
    }

    ClientHarness clients{1};
};

}  // namespace torvex::test
