#pragma once

namespace torvex {

// Registers the scenes of the match flow ("ShopScene", "MainScene", "ConnectionLostScene") and the
// round clock's remote call; before the first engine starts. The game's program runs it from a static
// initialiser; tests call it. Calling it again changes nothing.
struct MatchFlowScenes {
    static void Register();
};

}  // namespace torvex
