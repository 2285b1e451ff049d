#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/net/ClientState.h"
#include "game/foundation/StringVariable.h"

namespace torvex {

// Keeps the connection status line up to date: from its start, at once and then every 2 s for as long
// as it lives ("connected [EU], 12 players online").
class ConnectionChecker final : public engine::Behaviour {
public:
    static constexpr float kRefreshInterval = 2.f;   // seconds

    engine::AssetRef<StringVariable> _connectionState;

    // The status line of a connection state; an empty region means none is known. The player count is
    // raised to at least 1 (this client is online).
    static std::string StatusLine(engine::net::ClientState state, const std::string& region, int playersOnline);

protected:
    void Start() override;

private:
    engine::Routine Refreshing();
};

}  // namespace torvex
