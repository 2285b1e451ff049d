/*
 * Turns the hub's events into plain text lines that a test can search. Enabling the component adds
 * one handler per event; each handler appends to the shared list in the order the events are
 * raised, and Saw looks a line up afterwards. The hub's events must exist before the component is
 * enabled.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/match/QuorelCallbacks.h"

namespace torvex::test {

// Subscribes to every event of the hub when enabled and writes each raise down as a short line
// ("joined 2", "props 2 k", "room st", "failure cause 1041").
class HubRecorder final : public engine::Behaviour {
public:
    std::vector<std::string> lines;

    // Compares whole lines, so "failure" does not match "failure cause 1041", and a property line
    // must name all its keys in the recorded order.
    bool Saw(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }

    // Never undone on disable: the hub's destruction is what drops these subscriptions.
    void Subscribe() {
        QuorelCallbacks::PlayerPropertiesChanged->Add<&HubRecorder::OnProps>(this);
        QuorelCallbacks::RandomRoomJoinFailed->Add<&HubRecorder::OnRandomJoinFailed>(this);
        QuorelCallbacks::CreateRoomFailed->Add<&HubRecorder::OnCreateFailed>(this);
        QuorelCallbacks::PlayerJoined->Add<&HubRecorder::OnJoined>(this);
        QuorelCallbacks::PlayerLeft->Add<&HubRecorder::OnLeft>(this);
        QuorelCallbacks::RoomPropertiesChanged->Add<&HubRecorder::OnRoomProps>(this);
        QuorelCallbacks::FailedToConnectToQuorel->Add<&HubRecorder::OnFailedToConnect>(this);
        QuorelCallbacks::ConnectionFailure->Add<&HubRecorder::OnFailure>(this);
        QuorelCallbacks::ConnectionFailureWithCause->Add<&HubRecorder::OnFailureWithCause>(this);
    }
    // Removes the handler of this one event and leaves the others in place, so a test can see that
    // later joins go unrecorded while other lines still arrive.
    void UnsubscribeJoined() { QuorelCallbacks::PlayerJoined->Remove<&HubRecorder::OnJoined>(this); }

protected:
    void OnEnable() override { Subscribe(); }

private:
    static std::string Keys(const engine::net::PropertyMap& map) {
        std::string keys;
        // Joins the keys with commas in the map's own order and marks null values: k set and t
        // null give "k,t=null". Values other than null are not written. An empty map gives an
        // empty string, so the caller's line then ends in a space.
        for (const auto& [key, value] : map) keys += (keys.empty() ? "" : ",") + key + (value.isNull() ? "=null" : "");
        return keys;
    }
    void OnProps(const engine::net::Player& p, const engine::net::PropertyMap& changed) {
        lines.push_back("props " + std::to_string(p.id) + " " + Keys(changed));
    }
    void OnRandomJoinFailed() { lines.push_back("random join failed"); }
    void OnCreateFailed() { lines.push_back("create failed"); }
    void OnJoined(const engine::net::Player& p) { lines.push_back("joined " + std::to_string(p.id)); }
    void OnLeft(const engine::net::Player& p) { lines.push_back("left " + std::to_string(p.id)); }
    void OnRoomProps(const engine::net::PropertyMap& changed) { lines.push_back("room " + Keys(changed)); }
    void OnFailedToConnect() { lines.push_back("failed to connect"); }
    void OnFailure() { lines.push_back("failure"); }
    void OnFailureWithCause(int cause) { lines.push_back("failure cause " + std::to_string(cause)); }
};

}  // namespace torvex::test
