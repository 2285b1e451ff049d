#pragma once

namespace torvex {

// Everything the game registers before the first engine starts: its layers, remote calls, templates
// and scene builders. The game's program runs it from a static initialiser; tests call it first.
// Calling it again changes nothing.
struct GameSetup {
    static void RegisterAll();
};

}  // namespace torvex
