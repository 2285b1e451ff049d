#pragma once
#include "engine/core/Behaviour.h"

namespace torvex {

// Base of the components that offer a rewarded advert: asks the advertising service whether one is
// ready, shows it, and reports once whether it was watched to the end. The result arrives on the main
// thread in a later frame, and not at all once this component is destroyed.
class AdBehaviour : public engine::Behaviour {
public:
    static constexpr const char* kPlacement = "rewardedVideo";

    // The service has an advert of its default placement ready (asked first) and the subclass offers it.
    bool CanShowAd();
    // Nothing when CanShowAd is false (false returned, OnAdPlayed never called); otherwise the advert
    // is asked for and OnAdPlayed follows with its result.
    bool PlayAd();

protected:
    virtual bool CanShowIfAvailable() = 0;
    // True only for an advert watched to the end; skipped and failed ones give false.
    virtual void OnAdPlayed(bool finished) = 0;
};

}  // namespace torvex
