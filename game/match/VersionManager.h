#pragma once
#include <string>

namespace torvex {

// The game's version as the room service sees it. Only clients with equal netcode versions meet, so a
// release that changes the last component of the version (1.4.2 -> 1.4.3) still plays with 1.4.x.
class VersionManager {
public:
    // The application's version cut before its last "." ("1.4.2" gives "1.4"); a version without a "."
    // is given whole.
    static std::string NetcodeVersion();
};

}  // namespace torvex
