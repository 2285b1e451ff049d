/*
 * Keeps a list of the fingers that are down, each with its small pointer id. Press adds an entry,
 * Find looks one up and Release removes it, which alone makes its id available again.
 */
#include "engine/app/TouchPointerIds.h"

#include <algorithm>

namespace engine {

int TouchPointerIds::Press(std::int64_t device, std::int64_t finger) {
    if (const int existing = Find(device, finger); existing >= 0) return existing;
    // Tries ids upwards until one is free: with 1 and 3 held, the new finger gets 2.
    int id = kFirstTouchId;
    while (std::any_of(down_.begin(), down_.end(), [id](const Finger& f) { return f.pointerId == id; })) ++id;
    down_.push_back({device, finger, id});
    return id;
}

int TouchPointerIds::Find(std::int64_t device, std::int64_t finger) const {
    for (const Finger& f : down_)
        if (f.device == device && f.finger == finger) return f.pointerId;
    return -1;
}

int TouchPointerIds::Release(std::int64_t device, std::int64_t finger) {
    for (auto it = down_.begin(); it != down_.end(); ++it)
        if (it->device == device && it->finger == finger) {
            const int id = it->pointerId;
            down_.erase(it);
            return id;
        }
    return -1;
}

}  // namespace engine
