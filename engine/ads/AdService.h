#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine::ads {

enum class ShowResult { Finished, Skipped, Failed };

// The rewarded-advert service of one client. A provider decides readiness and what is shown; the base
// hands each result to its caller on the main thread in step 1 of a frame after the one in which the
// advert ended (never inside Show), and drops it when the receiver named at Show is gone by then.
class AdService : public EngineService {
public:
    using ResultHandler = std::function<void(ShowResult)>;

    // The provider of the current client: the one chosen with Use, else the local one.
    static AdService& Current();
    template <class T>
    static T& Use() {
        T& provider = Engine::Current().Service<T>();
        Select(provider);
        return provider;
    }

    // An empty placement is the provider's default one.
    virtual bool IsReady(std::string_view placement = {}) = 0;
    // Every call ends in exactly one result; one that cannot be shown ends as Failed.
    void Show(std::string_view placement, Handle<Object> receiver, ResultHandler onResult);

    void NetworkDispatch() override;

protected:
    // Begins showing the advert of ticket `ticket`; false when it cannot be shown.
    virtual bool Begin(std::string_view placement, int ticket) = 0;
    // Called by the provider when the advert of `ticket` ended; an unknown or ended ticket is ignored.
    void Complete(int ticket, ShowResult result);
    // Called once per frame before the results are handed out.
    virtual void Tick() {}

private:
    static void Select(AdService& provider);

    struct Pending {
        int ticket = 0;
        Handle<Object> receiver;
        ResultHandler onResult;
        bool ended = false;
        ShowResult result = ShowResult::Failed;
        int endFrame = 0;
    };
    std::vector<Pending> pending_;
    int nextTicket_ = 1;
};

}  // namespace engine::ads
