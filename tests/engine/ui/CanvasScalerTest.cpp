/*
 * Asks one long-lived scaler for its factor after a series of changes and compares each answer
 * with that of a scaler created on the spot with the same settings. A remembered answer that
 * outlives a change of mode, factor, reference, match or screen size shows up as a difference.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The scaler keeps its last answer: one scaler asked again after each change of a setting or of the
// screen must answer what a scaler made with those settings answers.
TEST(CanvasScaler, AnswersAfreshAfterEveryChangeOfASettingOrOfTheScreen) {
    torvex::test::ClientHarness clients;
    auto& kept = GameObject::Create("Kept").AddComponent<CanvasScaler>();
    struct Step {
        const char* what;
        // Applied to the kept scaler only, and never undone between steps, so each step builds on
        // the settings left by those before it.
        std::function<void(CanvasScaler&)> change;
    };
    const Step steps[] = {
        {"constant size", [](CanvasScaler&) {}},
        {"another constant factor", [](CanvasScaler& s) { s.scaleFactor = 1.5f; }},
        {"scaled with the screen", [](CanvasScaler& s) { s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize; }},
        {"another reference", [](CanvasScaler& s) { s.referenceResolution = {1280, 720}; }},
        {"following the height", [](CanvasScaler& s) { s.matchWidthOrHeight = 1.f; }},
        {"a degenerate reference", [](CanvasScaler& s) { s.referenceResolution = {0, 720}; }},
        {"the reference back", [](CanvasScaler& s) { s.referenceResolution = {1280, 720}; }},
        {"constant size again", [](CanvasScaler& s) { s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize; }},
    };
    // Every step ends on the second size and the next begins on the first, so the screen changes
    // between any two questions in a row.
    const Vector2 screens[] = {{800, 600}, {1920, 1080}};
    for (const Step& step : steps) {
        step.change(kept);
        for (const Vector2& size : screens) {
            SCOPED_TRACE(testing::Message() << step.what << " on " << size.x << " x " << size.y);
            auto& fresh = GameObject::Create("Fresh").AddComponent<CanvasScaler>();
            fresh.uiScaleMode = kept.uiScaleMode;
            fresh.scaleFactor = kept.scaleFactor;
            fresh.referenceResolution = kept.referenceResolution;
            fresh.matchWidthOrHeight = kept.matchWidthOrHeight;
            // Exact equality is intended: the same settings and size must give the same float,
            // also for the reference of zero width, where the test fixes no particular value.
            EXPECT_EQ(kept.ComputeScaleFactor(size), fresh.ComputeScaleFactor(size));
        }
    }
}

}  // namespace
