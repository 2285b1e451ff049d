#pragma once
#include <string>
#include <vector>

#include "engine/share/ShareBackend.h"

namespace engine {

// The headless backend: opens nothing and touches no clipboard, but records every request in order so
// that tests can read what would have been opened.
class NullShareBackend final : public ShareBackend {
public:
    const std::vector<std::string>& openedUrls() const { return opened_; }
    const std::string& clipboardText() const { return clipboard_; }
    void Clear();

    // True for every address the desktop would hand over.
    bool OpenUrl(const std::string& url) override;
    void SetClipboardText(const std::string& text) override { clipboard_ = text; }

private:
    std::vector<std::string> opened_;
    std::string clipboard_;
};

}  // namespace engine
