#pragma once
#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/core/Player.h"
#include "engine/net/NetworkView.h"

namespace torvex {

class PawnPool;

// The networked root "pwn" of a pawn. When the room service makes a root on this client, the
// controller takes a body from the scene's pool, places it where the root was made (as a sibling under
// "PawnParent") and attaches the body's pawn components; when the root is destroyed the body is
// detached and given back. The root itself never moves.
class PawnController final : public engine::Behaviour, public engine::net::INetworkInstantiated {
public:
    // The identity of one life of a body, shared by every pawn component of the body until it detaches.
    struct ViewInfo {
        bool isMine = false;                                // the local player owns the pawn (never a bot)
        int viewID = 0;                                     // key of the pawn's network events
        int ownerId = 0;                                    // 0: no network owner
        std::optional<engine::net::Player> owner;
        engine::Handle<engine::net::NetworkView> view;     // none for bots and the tutorial's pawn
        bool isBot = false;
    };

    // The networked template of the root, instantiated by the spawn points.
    static constexpr const char* kTemplateName = "pwn";
    // The tag of the object that the roots and bodies of the match live under.
    static constexpr const char* kPawnParentTag = "PawnParent";

    // The body attached to this root, or nullptr (none yet, or the pool had none).
    engine::GameObject* Pawn() const { return mPawn.get(); }

    void OnNetworkInstantiate(engine::net::NetworkView& view) override;

protected:
    void OnDestroy() override;

private:
    static engine::GameObject* FindPawnParent();

    engine::Handle<PawnPool> mPool;
    engine::Handle<engine::GameObject> mPawn;
    static inline engine::PerClient<engine::Handle<engine::GameObject>> sPawnParent;
};

}  // namespace torvex
