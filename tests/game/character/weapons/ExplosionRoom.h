#pragma once
// Pawns of several clients of the in-process service, in Map1, placed high above the map where nothing
// stands between an explosion and a body: shared by the explosion and rocket tests of this folder.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/scenes/CombatSceneBuilder.h"
#include "tests/game/character/pawn/DamageRoom.h"

namespace torvex::test {

class ExplosionRoom {
public:
    // Open air, far above Map1's walls and roofs.
    static inline const engine::Vector3 kSky{0.f, 80.f, 0.f};

    explicit ExplosionRoom(int clients) : r(clients) {}

    // False (with a failure noted) when the room or a pawn did not come about.
    bool Start() {
        if (!r.Start(r.match.room.size())) return false;
        for (int c = 0; c < r.members(); ++c) views.push_back(r.Spawn(c));
        r.EndSpawnProtection();
        return true;
    }

    // Puts client c's copy of pawn `pawn` (a client index) so that its explosion receiver is at `at`.
    void PlaceReceiver(int c, int pawn, const engine::Vector3& at) {
        r.room().On(c, [&] {
            RoundRoom::Body(views[static_cast<std::size_t>(pawn)])
                ->transform()
                .SetPosition(at - engine::Vector3::up * CombatSceneBuilder::kReceiverHeight);
        });
    }
    // What client c's local player has dealt to pawn `pawn` in its life.
    int Dealt(int c, int pawn) {
        return r.room().On(c, [&] { return DamageRoom::Health(views[static_cast<std::size_t>(pawn)]).TotalDamageByMe(); });
    }
    // The health pawn `pawn` has on its owner's client.
    int Health(int pawn) {
        return r.room().On(pawn, [&] { return DamageRoom::Health(views[static_cast<std::size_t>(pawn)]).Health(); });
    }

    DamageRoom r;
    std::vector<int> views;
};

}  // namespace torvex::test
