#pragma once
// Templates and remote-call handlers that the room tests share, registered once per test program.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/PerClient.h"
#include "engine/core/Templates.h"
#include "engine/net/Network.h"
#include "engine/net/RemoteCalls.h"

namespace torvex::test {

// Everything networked that one client saw, in arrival order: "made 1001", "call 7 from 1", "event 3".
inline engine::PerClient<std::vector<std::string>> sNetLog;

class NetProbe final : public engine::Behaviour, public engine::net::INetworkInstantiated, public engine::net::IStreamObserver {
public:
    int streamValue = 0;        // written on the owner's side when not 0
    std::vector<std::pair<int, double>> received;   // (value, send time) on the others

    void RpcNote(std::int32_t value, const engine::net::CallInfo& info) {
        sNetLog->push_back("call " + std::to_string(value) + " from " + std::to_string(info.sender));
    }
    void OnNetworkInstantiate(engine::net::NetworkView& view) override {
        sNetLog->push_back("made " + std::to_string(view.viewId()));
        view.AddObserved(*this);
    }
    void OnStateStream(engine::net::StateStream& stream, const engine::net::StreamInfo& info) override {
        if (stream.isWriting()) {
            if (streamValue != 0) stream.SendNext(std::int32_t{streamValue});
            return;
        }
        received.emplace_back(*stream.ReceiveNext().get_if<std::int32_t>(), info.sentTime);
    }
};

inline void LogEvent(std::uint8_t code, const engine::net::PropertyValue& content, int sender) {
    std::string text = "event " + std::to_string(code) + " from " + std::to_string(sender);
    if (auto* array = content.get_if<engine::net::PropertyArray>(); array && array->size() > 1)
        if (auto* v = (*array)[1].get_if<std::int32_t>()) text += " value " + std::to_string(*v);
    sNetLog->push_back(text);
}

inline void RegisterNetTestObjects() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Templates::Register("probe", [](engine::GameObject& root) {
        root.AddComponent<engine::net::NetworkView>();
        root.AddComponent<NetProbe>();
    });
    engine::net::RemoteCalls::Register<&NetProbe::RpcNote>("RpcNote");
}

}  // namespace torvex::test
