#pragma once

namespace torvex {

// The base of every timestamped snapshot.
struct State {
    float timestamp = 0.f;   // seconds, on whatever clock the snapshot's user chose
};

}  // namespace torvex
