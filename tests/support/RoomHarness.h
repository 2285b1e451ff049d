/*
 * Runs a whole multiplayer session inside one test: several clients and a relay server share an
 * in-process network, and simulated time passes only as the test steps it. Network is used through
 * static calls, so whatever is meant for one client goes through On(i, ...); the constructor uses
 * the same route to give each client its transport and its recorder. The expected order is to
 * connect the clients, run until a condition holds, and then read the recorded notifications or
 * the server's log.
 */
#pragma once
// Header-only on purpose: torvex_test_support links only engine_core, and test programs that use this
// harness bring engine_net and server_core themselves.
#include <memory>
#include <string>
#include <vector>

#include "engine/net/InProcessNetwork.h"
#include "engine/net/Network.h"
#include "server/RelayServer.h"
#include "tests/support/ClientHarness.h"

namespace torvex::test {

// Writes down every notification one client receives, as short lines ("joined room", "player joined 2").
class RecordingCallbacks final : public engine::net::INetworkCallbacks {
public:
    std::vector<std::string> lines;
    // Property changes are kept as maps and add nothing to `lines`, so their order against the
    // other notifications is not recorded.
    std::vector<engine::net::PropertyMap> roomChanges;
    std::vector<std::pair<int, engine::net::PropertyMap>> playerChanges;
    std::vector<engine::net::PropertyMap> rejected;
    // Shared by the failed, lost and disconnected handlers, so it holds the cause of the latest
    // one; the entry in `lines` tells which it was.
    int lastCause = 0;

    // Compares whole lines, so "player joined 2" does not match a recorded "player joined 20".
    // Nothing here clears `lines`: true means that it happened at some time, not that it still
    // holds.
    bool Saw(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }

    void OnConnected() override { lines.push_back("connected"); }
    void OnJoinedLobby() override { lines.push_back("joined lobby"); }
    void OnConnectFailed(int cause) override { lastCause = cause; lines.push_back("connect failed"); }
    void OnConnectionLost(int cause) override { lastCause = cause; lines.push_back("connection lost"); }
    void OnDisconnected(int cause) override { lastCause = cause; lines.push_back("disconnected"); }
    void OnCreatedRoom() override { lines.push_back("created room"); }
    void OnJoinedRoom() override { lines.push_back("joined room"); }
    void OnLeftRoom() override { lines.push_back("left room"); }
    void OnCreateRoomFailed(int, const std::string&) override { lines.push_back("create room failed"); }
    void OnJoinRandomFailed(int, const std::string&) override { lines.push_back("join random failed"); }
    void OnJoinRoomFailed(int, const std::string&) override { lines.push_back("join room failed"); }
    void OnPlayerJoined(const engine::net::Player& p) override { lines.push_back("player joined " + std::to_string(p.id)); }
    void OnPlayerLeft(const engine::net::Player& p) override { lines.push_back("player left " + std::to_string(p.id)); }
    void OnMasterClientSwitched(const engine::net::Player& p) override { lines.push_back("master " + std::to_string(p.id)); }
    void OnPlayerPropertiesChanged(const engine::net::Player& p, const engine::net::PropertyMap& changed) override {
        playerChanges.emplace_back(p.id, changed);
    }
    void OnRoomPropertiesChanged(const engine::net::PropertyMap& changed) override { roomChanges.push_back(changed); }
    void OnPropertiesRejected(int, const engine::net::PropertyMap& attempted) override { rejected.push_back(attempted); }
};

// N clients and one in-process server, stepped on one thread: every client's frame, then the network's
// tick, then the server. Each client's notifications go to callbacks(i).
class RoomHarness {
public:
    // One seed feeds both the network and the clients. The lambdas set up here keep `this`, so the
    // harness has to stay at the address where it was built.
    explicit RoomHarness(int clients, std::uint64_t seed = 1, engine::net::server::ServerOptions options = {})
        : network_(seed), serverTransport_(network_.CreateServer()), server_(*serverTransport_, options),
          clients_(clients, seed) {
        // The line arrives as a view, so it is copied into a string of its own before it is kept.
        server_.SetLog([this](std::string_view line) { serverLog.emplace_back(line); });
        for (int i = 0; i < clients; ++i) {
            callbacks_.push_back(std::make_unique<RecordingCallbacks>());
            clients_.On(i, [&] {
                engine::net::Network::settings().transportFactory = [this] { return network_.CreateClient(); };
                // back() is client i's recorder, pushed just above. The raw pointer stays good
                // while the vector grows, because only the unique_ptrs move and not the recorders
                // they own.
                engine::net::Network::SetCallbackTarget(callbacks_.back().get());
            });
        }
    }

    int size() const { return clients_.size(); }
    engine::net::InProcessNetwork& network() { return network_; }
    engine::net::server::RelayServer& server() { return server_; }
    ClientHarness& clients() { return clients_; }
    RecordingCallbacks& callbacks(int i) { return *callbacks_.at(i); }

    void Step(float dt = kFrame) {
        clients_.Step(dt);
        network_.Advance(dt);
        // Raised before Service, so the server sees the time at the end of the step: the first
        // call passes dt, not 0.
        now_ += dt;
        server_.Service(now_);
    }
    void Run(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) Step(dt);
    }
    // Steps until `done()` (checked with client 0 current) holds, at most `maxFrames`; true when it held.
    template <class F>
    bool RunUntil(F&& done, int maxFrames = 600) {
        // The condition is tested before each step, so one that already holds costs no frame. With
        // 600 frames it can be called 601 times, the last after the final step; a condition that
        // also taps does so on each call.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    template <class F>
    auto On(int i, F&& fn) {
        return clients_.On(i, std::forward<F>(fn));
    }

    // Connects clients [first, last) and steps until each is in the lobby.
    bool ConnectAll(const std::string& version = "1.0", int first = 0, int last = -1) {
        // With 3 clients and first = 1, a negative `last` becomes 3 and clients 1 and 2 connect.
        // An empty range sends nothing and returns true at once.
        if (last < 0) last = size();
        // The requests all go out before the first step, so the clients connect side by side
        // within one frame budget.
        for (int i = first; i < last; ++i) On(i, [&] { engine::net::Network::Connect(version); });
        return RunUntil([&] {
            for (int i = first; i < last; ++i)
                if (!On(i, [] { return engine::net::Network::insideLobby(); })) return false;
            return true;
        });
    }
    bool InRoom(int i) { return On(i, [] { return engine::net::Network::inRoom(); }); }

    // Declared ahead of the server and so destroyed after it: the log lambda has somewhere to
    // write for as long as the server exists.
    std::vector<std::string> serverLog;

private:
    // Destruction runs from the last member up: clients, recorders, server, its transport, then
    // the network that both ends came from. Reordering these changes who outlives whom.
    engine::net::InProcessNetwork network_;
    std::unique_ptr<engine::net::ServerTransport> serverTransport_;
    engine::net::server::RelayServer server_;
    std::vector<std::unique_ptr<RecordingCallbacks>> callbacks_;   // outlive the clients that report to them
    ClientHarness clients_;
    double now_ = 0.0;
};

}  // namespace torvex::test
