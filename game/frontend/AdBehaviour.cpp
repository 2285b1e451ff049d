/*
 * Gates an advert on both the service and the subclass, then hands the outcome to the subclass
 * through OnAdPlayed.
 */
#include "game/frontend/AdBehaviour.h"

#include "engine/ads/AdService.h"
#include "engine/core/Handle.h"

namespace torvex {

using engine::ads::AdService;
using engine::ads::ShowResult;

bool AdBehaviour::CanShowAd() { return AdService::Current().IsReady() && CanShowIfAvailable(); }

bool AdBehaviour::PlayAd() {
    if (!CanShowAd()) return false;
    // The callback holds a handle instead of this, because the component may be destroyed before
    // the result arrives.
    const engine::Handle<AdBehaviour> self(this);
    AdService::Current().Show(kPlacement, engine::Handle<engine::Object>(this), [self](ShowResult result) {
        if (AdBehaviour* receiver = self.get()) receiver->OnAdPlayed(result == ShowResult::Finished);
    });
    return true;
}

}  // namespace torvex
