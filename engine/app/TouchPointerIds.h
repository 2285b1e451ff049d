#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Gives each finger on a touch screen its own pointer id for the user interface: the lowest id from 1
// that no finger down holds now (0 is the mouse), kept until that finger lifts. The OS names a finger
// by its touch device and its own finger number, which may be large or reused across devices.
class TouchPointerIds {
public:
    static constexpr int kFirstTouchId = 1;

    // The id of a finger that went down; a finger already down keeps its id.
    int Press(std::int64_t device, std::int64_t finger);
    // The finger's id, or -1 when it is not down.
    int Find(std::int64_t device, std::int64_t finger) const;
    // The finger's id, freed for the next finger; -1 when it was not down.
    int Release(std::int64_t device, std::int64_t finger);
    // Every finger that is down (for lifting them all when the window loses focus).
    struct Finger {
        std::int64_t device;
        std::int64_t finger;
        int pointerId;
    };
    const std::vector<Finger>& down() const { return down_; }
    void Clear() { down_.clear(); }

private:
    std::vector<Finger> down_;
};

}  // namespace engine
