/*
 * Gives the UI tests a canvas to build on and components that record the events they receive.
 * UiFixture sets up the screen and the root canvas, Rect and Panel place objects on it, and the
 * two log components append to a vector the test owns, so that the order of events across several
 * objects can be compared as one list.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ClientHarness.h"

namespace torvex::test {

// Writes every event it receives into a shared log as "<name>:<event>#<pointer id>".
class PointerLog final : public engine::Behaviour,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler,
                         public engine::ui::IPointerClickHandler {
public:
    // The log is held by reference and must outlive the component's last event. An empty label
    // means the object's name is used, read when the event arrives.
    explicit PointerLog(std::vector<std::string>& log, std::string label = {}) : log_(log), label_(std::move(label)) {}
    void OnPointerDown(const engine::ui::PointerEventData& e) override { Write("down", e); }
    void OnPointerUp(const engine::ui::PointerEventData& e) override { Write("up", e); }
    void OnPointerClick(const engine::ui::PointerEventData& e) override { Write("click", e); }

private:
    void Write(const char* what, const engine::ui::PointerEventData& e) {
        log_.push_back((label_.empty() ? gameObject().name() : label_) + ":" + what + "#" + std::to_string(e.pointerId));
    }
    std::vector<std::string>& log_;
    std::string label_;
};

// Records drags in the same format as PointerLog and keeps the movement of each drag event as
// well.
class DragLog final : public engine::Behaviour,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler {
public:
    explicit DragLog(std::vector<std::string>& log) : log_(log) {}
    void OnBeginDrag(const engine::ui::PointerEventData& e) override { Write("begin", e); }
    void OnDrag(const engine::ui::PointerEventData& e) override {
        Write("drag", e);
        // Only drag events add a delta, so entry n belongs to the nth "drag" line of this object,
        // not to the nth line of the log.
        deltas.push_back(e.delta);
    }
    void OnEndDrag(const engine::ui::PointerEventData& e) override { Write("end", e); }
    std::vector<engine::Vector2> deltas;

private:
    void Write(const char* what, const engine::ui::PointerEventData& e) {
        log_.push_back(gameObject().name() + ":" + what + "#" + std::to_string(e.pointerId));
    }
    std::vector<std::string>& log_;
};

// One client with an 800 x 600 screen and a root canvas of constant pixel size.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        // The harness is a member and so is already constructed when this body creates the canvas
        // objects.
        engine::Screen::SetSize(800, 600);
        canvasRect = &engine::ui::RectTransform::Create("Canvas");
        canvas = &canvasRect->gameObject().AddComponent<engine::ui::Canvas>();
    }

    // A rectangle placed by its centre, in pixels from the canvas's bottom left.
    engine::ui::RectTransform& Rect(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                                    engine::Transform* parent = nullptr) {
        auto& rt = engine::ui::RectTransform::Create(name, parent ? parent : &canvasRect->transform());
        // With both anchors at the parent's bottom left, sizeDelta is the full size and the
        // position counts from that corner. Under another parent the centre is relative to that
        // parent: (25, 25) is the middle of a 50 x 50 box.
        rt.SetAnchors(engine::Vector2::zero, engine::Vector2::zero);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(centre);
        return rt;
    }
    engine::ui::Image& Panel(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                             engine::Transform* parent = nullptr) {
        // The Image gives the rectangle a graphic that pointer events can hit, which a bare Rect
        // lacks.
        return Rect(name, centre, size, parent).gameObject().AddComponent<engine::ui::Image>();
    }

    ClientHarness clients{1};
    engine::ui::RectTransform* canvasRect = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

}  // namespace torvex::test
