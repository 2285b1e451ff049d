#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "game/character/pawn/LocalPlayerInput.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/scenes/GameSetup.h"
#include "game/scenes/PawnTemplates.h"
#include "tests/support/ClientHarness.h"

namespace torvex::test {

// One client with a course of boxes and bodies of the real pawn template under "Pawns", whose input copy
// hands the touch registry to the local pawn's movement every frame.
class PawnCourse : public ::testing::Test {
protected:
    static constexpr float kSkin = 0.05f;   // the body template's skin width: feet rest this far above the ground

    PawnCourse() {
        GameSetup::RegisterAll();
        pawns = &engine::GameObject::Create("Pawns");
        input = &pawns->AddComponent<LocalPlayerInput>();
    }

    static void Box(const engine::Vector3& center, const engine::Vector3& size, const std::string& name = "Box") {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition(center);
        go.AddComponent<engine::BoxCollider>().SetSize(size);
    }

    // A body attached as the local player's own pawn (or a remote player's), standing on the ground at
    // `feet` facing `yaw`.
    PawnMovement& Spawn(const engine::Vector3& feet, float yaw, bool mine = true) {
        engine::GameObject& body =
            engine::Instantiate(PawnTemplates::kBodyTemplate, feet + engine::Vector3(0.f, kSkin, 0.f),
                                engine::Quaternion::Euler(0.f, yaw, 0.f), &pawns->transform());
        auto view = std::make_shared<PawnComponent::ViewInfo>();
        view->isMine = mine;
        view->ownerId = mine ? 1 : 2;
        view->viewID = mine ? 1001 : 2001;
        PawnComponent::AttachBody(body, view, true);
        return *body.GetComponent<PawnMovement>();
    }

    ClientHarness clients{1};
    engine::GameObject* pawns = nullptr;
    LocalPlayerInput* input = nullptr;
};

}  // namespace torvex::test
