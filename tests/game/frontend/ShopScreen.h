#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/MatchFlow.h"

namespace torvex::test {

// One client on the main screen as a player reaches it: "ShopScene" loaded, the version check over,
// the commands shown and the screen uncovered. Build it after PrepareMatchFlow; two of them in sequence
// share the process's preferences file, like two starts of the game.
class ShopScreen {
public:
    explicit ShopScreen(bool open = true) {
        clients = std::make_unique<ClientHarness>(1);
        clients->engine().scenes().LoadNow("ShopScene");
        if (open) Open();
    }
    void Open() {
        for (int i = 0; i < 60 * 600 && !engine::GameObject::Find("MainCanvas"); ++i) clients->Step();
        clients->RunFor(2.1f);
    }
    void Step(int frames = 1) { clients->Run(frames); }

    // A press and release at a point of an object's rectangle, `fraction` of the way across it.
    bool PressAt(const std::string& name, float fraction = 0.5f) {
        engine::Vector2 point;
        if (!PointOf(name, fraction, point)) return false;
        engine::ui::Input::PointerDown(0, point);
        engine::ui::Input::PointerUp(0, point);
        Step();
        return true;
    }
    bool Press(const std::string& name) {
        if (!test::Press(name)) return false;
        Step();
        return true;
    }
    // Presses at `from` across the object, drags through `to` and lets go there.
    bool Drag(const std::string& name, float from, float to) {
        engine::Vector2 a, b;
        if (!PointOf(name, from, a) || !PointOf(name, to, b)) return false;
        engine::ui::Input::PointerDown(0, a);
        Step();
        engine::ui::Input::PointerMove(0, b);
        Step();
        engine::ui::Input::PointerUp(0, b);
        Step();
        return true;
    }
    static bool Shown(const std::string& name) { return test::Shown(name); }

    std::unique_ptr<ClientHarness> clients;

private:
    static bool PointOf(const std::string& name, float fraction, engine::Vector2& point) {
        engine::GameObject* go = engine::GameObject::Find(name);
        auto* rect = go && go->activeInHierarchy() ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!rect) return false;
        const auto c = rect->GetWorldCorners();
        point = engine::Vector2(c[0].x + (c[2].x - c[0].x) * fraction, (c[0].y + c[2].y) * 0.5f);
        return true;
    }
};

}  // namespace torvex::test
