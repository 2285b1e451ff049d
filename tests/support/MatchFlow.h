#pragma once
// Header-only: the match-flow tests link game_scenes and server_core themselves.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/ClientState.h"
#include "engine/net/Transport.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/GameSetup.h"
#include "game/scenes/MatchFlowScenes.h"

namespace torvex::test {

// Registers the game's scenes and sets the round's length (whole seconds) before any scene is built.
// The main screen's version check gets a store of this process's own and an address on loopback where
// nothing listens, so it fails at once and never leaves the machine.
inline void PrepareMatchFlow(int roundSeconds) {
    GameSetup::RegisterAll();
    MatchFlowScenes::Register();
    setenv("TORVEX_ROUND_SECONDS", std::to_string(roundSeconds).c_str(), 1);
    // The store goes with the process (each test runs in one of its own).
    struct RemovedAtExit {
        std::string path;
        ~RemovedAtExit() { std::remove(path.c_str()); }
    };
    static const RemovedAtExit prefs{"/tmp/torvex-flow-test-" + std::to_string(getpid()) + ".db"};
    std::remove(prefs.path.c_str());
    setenv("TORVEX_PREFS", prefs.path.c_str(), 1);
    setenv("TORVEX_VERSION_URL", "http://127.0.0.1:9/palvine/version.txt", 1);
}

inline std::string ActiveSceneName() { return engine::SceneManager::GetActiveScene().name(); }

// The object of that name exists and is active in the hierarchy: on screen, for user-interface objects.
inline bool Shown(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go && go->activeInHierarchy();
}

// The centre of an active object's rectangle in screen pixels, or false when there is none.
inline bool ScreenCentreOf(const std::string& name, engine::Vector2& centre) {
    engine::GameObject* go = engine::GameObject::Find(name);
    auto* rect = go && go->activeInHierarchy() ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return false;
    const auto corners = rect->GetWorldCorners();
    centre = engine::Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    return true;
}

// Touches the object's centre with pointer 0 and lifts at once: the events reach it in the next frame.
inline bool Press(const std::string& name) {
    engine::Vector2 centre;
    if (!ScreenCentreOf(name, centre)) return false;
    engine::ui::Input::PointerDown(0, centre);
    engine::ui::Input::PointerUp(0, centre);
    return true;
}

// Remembers each scene that becomes active, once per change.
struct SceneTrail {
    std::vector<std::string> names;
    void Note() {
        const std::string now = ActiveSceneName();
        if (names.empty() || names.back() != now) names.push_back(now);
    }
};

// A client end that can be cut like a dropped network: after Cut() it reports the connection lost once
// and carries nothing more.
class CuttableTransport final : public engine::net::ClientTransport {
public:
    explicit CuttableTransport(std::unique_ptr<engine::net::ClientTransport> inner, bool& cut)
        : inner_(std::move(inner)), cut_(cut) {}
    bool Connect(const std::string& host, std::uint16_t port) override { return inner_->Connect(host, port); }
    void Send(std::span<const std::uint8_t> bytes, engine::net::Channel channel) override {
        if (!cut_) inner_->Send(bytes, channel);
    }
    bool Poll(engine::net::TransportEvent& event) override {
        if (!cut_) return inner_->Poll(event);
        if (reported_) return false;
        reported_ = true;
        inner_->Disconnect();
        event = {};
        event.kind = engine::net::TransportEvent::Kind::Disconnected;
        event.cause = engine::net::DisconnectCause::ServerTimeout;
        return true;
    }
    void Flush() override {
        if (!cut_) inner_->Flush();
    }
    void Disconnect() override { inner_->Disconnect(); }

private:
    std::unique_ptr<engine::net::ClientTransport> inner_;
    bool& cut_;
    bool reported_ = false;
};

}  // namespace torvex::test
