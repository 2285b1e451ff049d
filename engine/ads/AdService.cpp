/*
 * Carries each advert from request to result through a list of tickets. Show files an entry and
 * asks the provider to begin, Complete marks the entry as ended, and NetworkDispatch later removes
 * it and calls its handler.
 */
#include "engine/ads/AdService.h"

#include <algorithm>
#include <utility>

#include "engine/ads/LocalAdProvider.h"
#include "engine/core/PerClient.h"
#include "engine/core/Time.h"

namespace engine::ads {
namespace {
// The chosen provider is a service of the same engine that owns this per-client value.
PerClient<AdService*> sSelected;
}  // namespace

AdService& AdService::Current() {
    AdService*& selected = *sSelected;
    if (!selected) selected = &Engine::Current().Service<LocalAdProvider>();
    return *selected;
}

void AdService::Select(AdService& provider) { *sSelected = &provider; }

void AdService::Show(std::string_view placement, Handle<Object> receiver, ResultHandler onResult) {
    const int ticket = nextTicket_++;
    pending_.push_back(Pending{ticket, std::move(receiver), std::move(onResult)});
    // The entry is filed before Begin runs, so a provider that completes the advert inside Begin
    // still finds its ticket.
    if (!Begin(placement, ticket)) Complete(ticket, ShowResult::Failed);
}

void AdService::Complete(int ticket, ShowResult result) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.ticket == ticket; });
    if (it == pending_.end() || it->ended) return;
    it->ended = true;
    it->result = result;
    it->endFrame = Time::frameCount();
}

void AdService::NetworkDispatch() {
    Tick();
    const int frame = Time::frameCount();
    // Handed out from a copy: a handler may show the next advert.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // Strictly earlier: an advert that ends in frame 10, even in the Tick just above, is
        // handed out in frame 11 at the soonest.
        if (it->ended && it->endFrame < frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& result : due)
        if (result.receiver && result.onResult) result.onResult(result.result);
}

}  // namespace engine::ads
