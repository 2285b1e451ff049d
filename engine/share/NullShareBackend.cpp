/*
 * Keeps requests in memory only; a refused address is recorded as well, and just the return value
 * tells.
 */
#include "engine/share/NullShareBackend.h"

#include "engine/share/Url.h"

namespace engine {

void NullShareBackend::Clear() {
    opened_.clear();
    clipboard_.clear();
}

bool NullShareBackend::OpenUrl(const std::string& url) {
    opened_.push_back(url);
    return Url::IsSafeToOpen(url);
}

}  // namespace engine
