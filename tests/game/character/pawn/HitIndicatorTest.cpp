/*
 * Hit origins go into PawnHitIndicator::OnHit, frames run, and the tests then read back which mark
 * images are enabled, how far each is turned and how opaque it is. The fixture sets up an offline
 * room with one local pawn carrying health and indicator, plus the mark objects. Every check
 * follows at least one harness step, so it sees the marks as a frame left them. Between them the
 * tests cover slot reuse and fading, the end at death, and direction relative to the pawn's
 * facing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/net/Network.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnHitIndicator.h"
#include "game/foundation/GameLayers.h"
#include "game/hud/HitUI.h"
#include "tests/support/ClientHarness.h"

using namespace torvex;
using engine::Vector3;

namespace {

// The local pawn at the origin looking along +z, and a ring of five hit marks.
class HitRing : public ::testing::Test {
protected:
    static constexpr int kMarks = 5;

    void SetUp() override {
        GameLayers::Register();
        // The room is created before the body because the view below takes its owner from
        // localPlayerId().
        engine::net::Network::SetOfflineMode(true);
        engine::net::Network::CreateRoom("training", {});
        auto& body = engine::GameObject::Create("LocalPawn");
        health = &body.AddComponent<PawnHealth>();
        indicator = &body.AddComponent<PawnHitIndicator>();
        auto view = std::make_shared<PawnComponent::ViewInfo>();
        view->isMine = true;
        view->ownerId = engine::net::Network::localPlayerId();
        PawnComponent::AttachBody(body, view, true);
        for (int i = 0; i < kMarks; ++i) {
            auto& rect = engine::ui::RectTransform::Create("HitMark");
            rect.gameObject().AddComponent<engine::ui::Image>();
            rect.gameObject().AddComponent<HitUI>();
            images.push_back(rect.gameObject().GetComponent<engine::ui::Image>());
        }
    }

    // Holds copies, so a snapshot keeps its values when later frames fade or turn the images.
    struct Mark {
        engine::Quaternion rotation;
        float alpha;
    };
    // The marks drawn in the last frame.
    std::vector<Mark> Shown() const {
        std::vector<Mark> out;
        for (auto* image : images)
            if (image->enabled()) out.push_back({image->transform().localRotation(), image->color.a});
        return out;
    }
    // The shown mark turned `angle` degrees about the view axis, or nullptr.
    static const Mark* Turned(const std::vector<Mark>& shown, float angle) {
        // Compares whole rotations, so 180 and -180 degrees match the same mark. The result points
        // into `shown`, so the caller must keep that vector alive while using it.
        for (const Mark& m : shown)
            if (engine::Quaternion::Angle(m.rotation, engine::Quaternion::Euler(0.f, 0.f, angle)) < 0.5f) return &m;
        return nullptr;
    }

    test::ClientHarness clients{1};
    PawnHealth* health = nullptr;
    PawnHitIndicator* indicator = nullptr;
    std::vector<engine::ui::Image*> images;
};

TEST_F(HitRing, ShowsTheFiveLatestHitsFromTheirSideFadingOverOneSecond) {
    // The expected angle is atan2(z, x) of the origin in the pawn's own frame: (-5, 0, 5) lies
    // ahead and to the left, and atan2(5, -5) gives 135.
    const struct Hit {
        Vector3 origin;
        float angle;   // of the mark: 90 straight ahead, 0 on the right
    } hits[] = {
        {{-5.f, 0.f, 5.f}, 135.f},   // the oldest, replaced by the sixth
        {{0.f, 0.f, -5.f}, -90.f},
        {{-5.f, 0.f, 0.f}, 180.f},
        {{5.f, 0.f, 0.f}, 0.f},
        {{5.f, 3.f, 5.f}, 45.f},     // height does not count
        {{0.f, 0.f, 5.f}, 90.f},
    };
    std::vector<double> times;
    for (const Hit& h : hits) {
        indicator->OnHit(h.origin);
        times.push_back(engine::Time::timeAsDouble());
        clients.RunFor(0.1f);
    }
    const double now = engine::Time::timeAsDouble();
    const std::vector<Mark> shown = Shown();
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(kMarks));
    // The first hit is only about 0.6 s old here and would still be visible, so its absence comes
    // from the reused slot and not from fading.
    EXPECT_EQ(Turned(shown, hits[0].angle), nullptr) << "the sixth hit took the oldest one's slot";
    for (std::size_t i = 1; i < std::size(hits); ++i) {
        const Mark* mark = Turned(shown, hits[i].angle);
        ASSERT_NE(mark, nullptr) << "hit " << i;
        // Alpha falls linearly from 1 to 0 over a second: the last hit, 0.1 s old, is expected
        // near 0.9 and the second, 0.5 s old, near 0.5.
        EXPECT_NEAR(mark->alpha, 1.0 - (now - times[i]), 0.02) << "hit " << i;
    }

    clients.RunFor(0.95f);
    EXPECT_EQ(Shown().size(), 0u) << "a second after the last hit every mark is gone";
}

TEST_F(HitRing, HidesEveryMarkAndStopsOnceThePawnIsKilled) {
    // Outlasts the spawn protection so that the bot's damage below can kill.
    clients.RunFor(static_cast<float>(PawnHealth::kSpawnProtectionSeconds) + 0.2f);
    indicator->OnHit({0.f, 0.f, 5.f});
    clients.Step();
    ASSERT_EQ(Shown().size(), 1u);
    health->TakeDamageFromBot(100, Vector3::forward, nullptr);
    // One frame is far too short for the fade, so an empty ring after it is the effect of the
    // death.
    clients.Step();
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(indicator->enabled());
}

TEST_F(HitRing, PlacesAHitByThePawnsOwnFacing) {
    const struct Case {
        float yaw;   // of the pawn, clockwise seen from above
        Vector3 origin;
        float angle;
    } cases[] = {
        {90.f, {5.f, 0.f, 0.f}, 90.f},      // straight ahead of a pawn facing +x
        {90.f, {0.f, 0.f, 5.f}, 180.f},     // on its left
        {90.f, {0.f, 0.f, -5.f}, 0.f},      // on its right
        {180.f, {0.f, 0.f, 5.f}, -90.f},    // behind a pawn facing -z
    };
    for (const Case& c : cases) {
        // With yaw 90 the pawn's right is -z, so an origin at +z is on its left and its mark turns
        // to 180; in world axes it would be 90.
        indicator->transform().SetRotation(engine::Quaternion::Euler(0.f, c.yaw, 0.f));
        indicator->OnHit(c.origin);
        clients.Step();
        const std::vector<Mark> shown = Shown();
        EXPECT_NE(Turned(shown, c.angle), nullptr) << "yaw " << c.yaw << ", angle " << c.angle;
        clients.RunFor(1.1f);   // let it fade before the next case
    }
}

}  // namespace
