#pragma once
#include <string>

#include "engine/core/Event.h"

namespace engine {

// Facts about the running application, and its pause and quit notifications.
class Application {
public:
    static const std::string& version();
    static const std::string& identifier();
    static bool isDevelopmentBuild();
    static bool isHeadless();
    static bool isPaused();
    static bool isQuitRequested();
    static void Quit();
    // Raised with true when the application goes to the background and false when it returns.
    static Event<bool>& pauseChanged();
};

}  // namespace engine
