#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/PerClient.h"
#include "engine/net/CallInfo.h"
#include "engine/physics/ITriggerReceiver.h"

namespace torvex {

// An ammunition pack left by a killed creature ("amm", owned by the client that made it). The local
// pawn asks for it when it walks in with a weapon that can take ammunition; the first "RpcTryTake" in
// the server's order refills its sender, and every toucher only sees the pack vanish. The owner removes
// a pack that nobody took after 30 s of network clock.
class AmmoPack final : public engine::Behaviour, public engine::ITriggerReceiver {
public:
    static constexpr const char* kTemplateName = "amm";
    static constexpr const char* kTryTakeRpc = "RpcTryTake";
    static constexpr double kLifeSeconds = 30.0;
    static constexpr float kTurnDegreesPerSecond = 90.f;

    engine::AssetRef<engine::AudioClip> _takenSound;

    AmmoPack();

    // Disables every renderer and collider of the pack and its children.
    void Hide();
    void RpcTryTake(const engine::net::CallInfo& info);

    bool Taken() const { return m_Taken; }

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool m_Taken = false;
    bool mRemoving = false;   // the owner's destroy is on its way
    double m_InstantiationTime = 0.0;
    static inline engine::PerClient<int> s_LocalPlayerLayer{0};
};

}  // namespace torvex
