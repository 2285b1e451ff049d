#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"

namespace engine {

// The share sheet, the clipboard and the opening of links for one client.
//
// Headless the null implementation launches nothing and records what was asked. The windowed build
// selects its desktop implementation with Use<T>() before the first scene loads.
class ShareBackend : public EngineService {
public:
    // The backend of the current client: the one chosen with Use, else the null one.
    static ShareBackend& Current();
    template <class T>
    static T& Use() {
        T& backend = Engine::Current().Service<T>();
        Select(backend);
        return backend;
    }

    // Hands `url` to the system's handler without waiting for it; false when it could not be handed
    // over (refused as unsafe, or no handler).
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual void SetClipboardText(const std::string& text) = 0;

    // A plain-text share. A desktop has no share sheet, so it becomes a mail with `subject` and `body`
    // (a mailto: link), and the body goes to the clipboard for any other place. `title` is the sheet's
    // heading where there is one.
    void ShareText(const std::string& title, const std::string& subject, const std::string& body);

private:
    static void Select(ShareBackend& backend);
};

}  // namespace engine
