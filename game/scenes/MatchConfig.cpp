/*
 * Settles how long a round lasts. A non-empty environment variable wins outright, and the match
 * asset is loaded only when the variable is unset or empty.
 */
#include "game/scenes/MatchConfig.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/AssetReader.h"
#include "engine/core/Resources.h"

namespace torvex {

void MatchConfig::Read(engine::AssetReader& reader) { reader.Field("roundDuration", roundDuration); }

std::int32_t MatchConfig::RoundDuration() {
    if (const char* text = std::getenv(kRoundSecondsVariable); text && *text) {
        char* end = nullptr;
        errno = 0;
        const long seconds = std::strtol(text, &end, 10);
        // strtol reports overflow through errno, hence the reset before the call. The test of *end
        // refuses trailing text: "90s" stops at the 's' and throws.
        if (errno != 0 || *end != '\0' || seconds <= 0 || seconds > std::numeric_limits<std::int32_t>::max())
            throw engine::AssetError(std::string(kRoundSecondsVariable) + "=\"" + text +
                                     "\" is not a whole number of seconds above 0");
        return static_cast<std::int32_t>(seconds);
    }
    const auto config = engine::Resources::Load<MatchConfig>(kPath);
    if (config->roundDuration <= 0)
        throw engine::AssetError(std::string(kPath) + ".json: \"roundDuration\" must be whole seconds above 0");
    return config->roundDuration;
}

}  // namespace torvex
