/*
 * Starts one xdg-open process for an accepted address, remembers its id in launched_ and collects
 * finished processes without ever blocking the caller.
 */
#include "engine/share/desktop/DesktopShareBackend.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/share/Url.h"

extern char** environ;

namespace engine {

DesktopShareBackend::~DesktopShareBackend() { Reap(); }

bool DesktopShareBackend::OpenUrl(const std::string& url) {
    Reap();
    if (!Url::IsSafeToOpen(url)) {
        Log::Warning("not opening a link that is not a plain absolute address");
        return false;
    }
    // argv needs writable characters, hence the local copies.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself. Zero means only that the process started; its
    // exit status is not looked at later.
    if (const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); error != 0) {
        Log::Warning(std::string("cannot open a link: xdg-open: ") + std::strerror(error));
        return false;
    }
    launched_.push_back(pid);
    return true;
}

void DesktopShareBackend::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning(std::string("clipboard: ") + SDL_GetError());
}

void DesktopShareBackend::Reap() {
    // With WNOHANG, waitpid gives 0 for a child still running, which stays listed for the next
    // call.
    std::erase_if(launched_, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;   // finished, or not ours to wait for any more
    });
}

}  // namespace engine
