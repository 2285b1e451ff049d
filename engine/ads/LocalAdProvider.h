#pragma once
#include <string_view>

#include "engine/ads/AdService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Text;
}

namespace engine::ads {

// The provider of a desktop and of tests: the advert is a full-screen countdown over everything, with a
// Skip button. It finishes after `seconds` of unscaled time (a paused match does not hold it), the button
// skips it, and a scene load that takes the overlay away fails it. Tests drive it through `ready` and
// Finish, Skip and Fail.
class LocalAdProvider final : public AdService {
public:
    static constexpr const char* kOverlayName = "LocalAdvert";
    static constexpr const char* kSkipButtonName = "SkipAdvert";

    bool ready = true;
    float seconds = 5.f;

    bool IsReady(std::string_view placement = {}) override;
    bool IsShowing() const { return ticket_ != 0; }
    void Finish() { End(ShowResult::Finished); }
    void Skip() { End(ShowResult::Skipped); }
    void Fail() { End(ShowResult::Failed); }

protected:
    bool Begin(std::string_view placement, int ticket) override;
    void Tick() override;

private:
    void End(ShowResult result);
    void BuildOverlay();

    int ticket_ = 0;   // of the advert on show; 0 when none
    float startTime_ = 0.f;
    Handle<GameObject> overlay_;
    Handle<ui::Text> countdown_;
};

}  // namespace engine::ads
