#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/http/Request.h"
#include "engine/http/RequestState.h"

namespace engine::http {

class HttpWorker;

// One engine's downloads. A worker thread, started with the first request, does the transfers; their
// results reach the Request handles in NetworkDispatch (frame step 1). Tearing the engine down aborts
// what is in flight and joins the worker.
class HttpService final : public EngineService {
public:
    HttpService();
    ~HttpService() override;

    static HttpService& Current();

    Request Get(std::string url, RequestOptions options);

    void NetworkDispatch() override;

    // Blocks until the worker has finished every download begun so far, or `maxSeconds` of real time
    // passed (false). The results still reach their handles only at the next NetworkDispatch; tools and
    // tests use this to step frames without racing the network.
    bool WaitUntilSettled(double maxSeconds);
    int inFlight() const { return static_cast<int>(inFlight_.size()); }

private:
    void Deliver(Completion& completion);

    std::shared_ptr<HttpWorker> worker_;
    std::vector<std::shared_ptr<RequestState>> inFlight_;
    std::vector<Completion> refused_;     // failed before reaching the worker
    std::vector<Completion> completions_;  // reused between frames
};

}  // namespace engine::http
