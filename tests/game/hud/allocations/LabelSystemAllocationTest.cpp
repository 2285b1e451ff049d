// The name labels run every frame for every pawn, so their step is held to the hot-path rules: a
// fixed budget of line casts and no heap allocation. This program links the heap-allocation counter,
// which replaces the global operator new for the whole program; hence a test binary of its own.
#include <gtest/gtest.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Prototype.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/LabelAnchor.h"
#include "game/hud/LabelSystem.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;
using torvex::bench::AllocationCounter;

TEST(LabelSystemFrame, ElevenPawnsCostAtMostTwoCastsAFrameOneAPawnASecondAndNoAllocation) {
    test::ClientHarness clients{1};
    engine::Screen::SetSize(1280, 720);
    auto& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    auto& canvas = RectTransform::Create("Canvas");
    canvas.gameObject().AddComponent<engine::ui::Canvas>();
    auto& holder = RectTransform::Create("Labels", &canvas.transform());
    GameObject& label = engine::ui::Prototype::Make("Label", &holder.transform(), [](GameObject& go) {
        go.AddComponent<RectTransform>();
        go.AddComponent<engine::ui::Text>();
        go.AddComponent<engine::ui::Image>();
    });
    label.SetActive(false);
    holder.gameObject().SetActive(false);
    auto& system = holder.gameObject().AddComponent<LabelSystem>();
    system._labelTemplate = engine::Handle<RectTransform>(label.GetComponent<RectTransform>());
    holder.gameObject().SetActive(true);
    // Half of the enemies stand behind a wall, so the casts hit something.
    auto& wall = GameObject::Create("Wall");
    wall.transform().SetPosition(Vector3(-10.f, 0.f, 15.f));
    wall.AddComponent<engine::BoxCollider>().SetSize(Vector3(20.f, 20.f, 0.5f));

    // Eight enemies and three teammates, all in range and in view.
    std::vector<LabelAnchor*> anchors;
    for (int i = 0; i < 11; ++i) {
        auto& go = GameObject::Create("Pawn");
        go.transform().SetPosition(Vector3(static_cast<float>(i) * 2.f - 10.f, 0.f, 30.f));
        auto& anchor = go.AddComponent<LabelAnchor>();
        const bool enemy = i < 8;
        system.AddLabel(anchor);
        system.RefreshLabel(anchor, "Player", enemy ? engine::Color(1, 0, 0, 1) : engine::Color(0, 0, 1, 1), enemy);
        anchors.push_back(&anchor);
    }
    clients.Run(2);   // the first frames wake and lay out what was just made

    // The frame allocates a little of its own; the labels must add nothing to that.
    constexpr int kFrames = 150;
    system.SetEnabled(false);
    AllocationCounter::Reset();
    AllocationCounter::Begin();
    clients.Run(kFrames);
    AllocationCounter::End();
    const long withoutLabels = AllocationCounter::Count();
    system.SetEnabled(true);

    std::vector<float> lastTest(anchors.size(), -1.f);
    std::vector<int> tests(anchors.size(), 0);
    long allocations = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        std::vector<float> before(anchors.size());
        for (std::size_t i = 0; i < anchors.size(); ++i) before[i] = anchors[i]->NextRaycast;
        AllocationCounter::Reset();
        AllocationCounter::Begin();
        clients.Step();
        AllocationCounter::End();
        allocations += AllocationCounter::Count();
        int casts = 0;
        for (std::size_t i = 0; i < anchors.size(); ++i) {
            if (anchors[i]->NextRaycast == before[i]) continue;
            ++casts;
            ++tests[i];
            const float now = engine::Time::time();
            if (lastTest[i] >= 0.f) {
                EXPECT_GE(now - lastTest[i], 0.999f) << "pawn " << i << " tested twice within a second";
            }
            lastTest[i] = now;
        }
        EXPECT_LE(casts, 2) << "frame " << frame;
    }
    EXPECT_EQ(allocations, withoutLabels) << "the labels' frame allocates nothing";
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        if (i < 8) {
            EXPECT_GE(tests[i], 2) << "every enemy is tested about once a second";
        } else {
            EXPECT_EQ(tests[i], 0) << "teammates cost no cast";
        }
    }
    int parked = 0;
    for (const LabelAnchor* a : anchors) parked += a->LabelRect->anchoredPosition() == Vector2(-1000.f, -1000.f);
    EXPECT_GT(parked, 0) << "the wall hides some";
    EXPECT_LT(parked, 8);
}
