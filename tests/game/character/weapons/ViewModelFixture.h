#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/weapons/FpsWeaponModel.h"
#include "game/character/weapons/WeaponState.h"
#include "tests/support/ClientHarness.h"

namespace torvex::test {

struct NamedClip {
    const char* name;
    float length;
};

// The optional parts of a model.
struct ModelParts {
    bool muzzleFlash = false;
    bool shell = false;
    bool pumpSound = false;
};

// A scene as the first-person view needs it: the weapon state, the "throwAnim" object and a holder with
// the shared audio source. Models are made under the holder and wake at once.
// Members are public so that tables of cases can drive the fixture from their lambdas.
class ViewModelTest : public ::testing::Test {
public:
    static constexpr float kThrowAnimLength = 0.6f;

    void SetUp() override {
        weaponState = &engine::GameObject::Create("WeaponState").AddComponent<WeaponState>();
        auto& thrower = engine::GameObject::Create(std::string(FpsWeaponModel::kThrowAnimName));
        thrower.AddComponent<engine::ClipPlayer>().AddClip(engine::AnimationClip::Create(kThrowAnimLength),
                                                           std::string(FpsWeaponModel::kThrowAnimName));
        holder = &engine::GameObject::Create("Holder");
        source = &holder->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
    }

    FpsWeaponModel& MakeModel(WeaponId id, std::initializer_list<NamedClip> clips, ModelParts parts = {}) {
        auto& go = engine::GameObject::Create(std::string(WeaponIdName(id)), &holder->transform());
        go.SetActive(false);
        go.transform().SetLocalPosition(engine::Vector3(0.2f, -0.2f, 0.4f));
        auto& player = go.AddComponent<engine::ClipPlayer>();
        for (const auto& c : clips) player.AddClip(engine::AnimationClip::Create(c.length), c.name);
        auto& model = go.AddComponent<FpsWeaponModel>();
        model._weaponId = id;
        model._shotSound = engine::AudioClip::Create(0.3f);
        model._reloadSound = engine::AudioClip::Create(0.3f);
        if (parts.pumpSound) model._pumpSound = engine::AudioClip::Create(0.2f);
        if (parts.muzzleFlash) {
            auto& flash = engine::GameObject::Create("MuzzleFlash", &go.transform());
            flash.AddComponent<engine::MeshRenderer>();
            model._muzzleFlash = &flash;
        }
        if (parts.shell) model._shell = &engine::GameObject::Create("Shell", &go.transform());
        go.SetActive(true);
        return model;
    }

    static engine::ClipPlayer& Clips(const FpsWeaponModel& model) { return *model.GetComponent<engine::ClipPlayer>(); }

    // Steps frames until `done` holds and returns the game time that took; fails past `limit` seconds.
    float SecondsUntil(const std::function<bool()>& done, float limit = 10.f) {
        const float start = engine::Time::time();
        while (!done()) {
            if (engine::Time::time() - start > limit) {
                ADD_FAILURE() << "not done within " << limit << " s";
                break;
            }
            clients.Step();
        }
        return engine::Time::time() - start;
    }

    ClientHarness clients{1};
    WeaponState* weaponState = nullptr;
    engine::GameObject* holder = nullptr;
    engine::AudioSource* source = nullptr;
};

}  // namespace torvex::test
