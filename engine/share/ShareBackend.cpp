#include "engine/share/ShareBackend.h"

#include "engine/core/PerClient.h"
#include "engine/share/NullShareBackend.h"
#include "engine/share/Url.h"

namespace engine {
namespace {
// The chosen backend is a service of the same engine that owns this per-client value.
PerClient<ShareBackend*> sSelected;
}  // namespace

ShareBackend& ShareBackend::Current() {
    ShareBackend*& selected = *sSelected;
    if (!selected) selected = &Engine::Current().Service<NullShareBackend>();
    return *selected;
}

void ShareBackend::Select(ShareBackend& backend) { *sSelected = &backend; }

void ShareBackend::ShareText(const std::string& /*title*/, const std::string& subject, const std::string& body) {
    SetClipboardText(body);
    OpenUrl(Url::Mailto(subject, body));
}

}  // namespace engine
