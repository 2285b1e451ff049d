#pragma once
#include <string>
#include <vector>

#include <sys/types.h>

#include "engine/share/ShareBackend.h"

namespace engine {

// Links open through the desktop's handler (xdg-open), started directly with the address as its one
// argument: no shell ever reads the address. The clipboard is SDL's, so the window must be open.
class DesktopShareBackend final : public ShareBackend {
public:
    ~DesktopShareBackend() override;

    bool OpenUrl(const std::string& url) override;
    void SetClipboardText(const std::string& text) override;

private:
    // The handler normally exits as soon as it has passed the address on; finished ones are collected
    // at the next request and at teardown so that none lingers as a zombie.
    void Reap();

    std::vector<pid_t> launched_;
};

}  // namespace engine
