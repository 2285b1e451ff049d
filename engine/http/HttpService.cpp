/*
 * Connects the Request handles on the main thread with one worker that does the transfers. Get
 * lists each request in inFlight_ and queues it on the worker, or in refused_ when the address is
 * empty. NetworkDispatch later collects both kinds of completion, and Deliver moves each result
 * into the state shared with the handles.
 */
#include "engine/http/HttpService.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/http/HttpWorker.h"

namespace engine::http {

HttpService::HttpService() = default;

HttpService::~HttpService() {
    // Joins the thread first; requests still without a result are then closed below, because
    // surviving handles share their state.
    if (worker_) worker_->Stop();
    for (auto& request : inFlight_) {
        if (request->status != RequestStatus::InProgress) continue;
        request->status = RequestStatus::Aborted;
        request->error = "the engine was shut down";
    }
}

HttpService& HttpService::Current() { return Engine::Current().Service<HttpService>(); }

Request HttpService::Get(std::string url, RequestOptions options) {
    auto state = std::make_shared<RequestState>();
    state->url = std::move(url);
    state->options = options;
    state->userAgent = "torvex/" + Application::version();
    // Refused requests are listed too, since NetworkDispatch returns early when inFlight_ is
    // empty.
    inFlight_.push_back(state);
    if (state->url.empty()) {
        Completion refused;
        refused.request = state;
        refused.error = "no address given";
        refused_.push_back(std::move(refused));
        return Request(state);
    }
    if (!worker_) worker_ = std::make_shared<HttpWorker>();
    // The state holds this weakly, so a handle that outlives the engine does not keep the worker
    // alive.
    state->worker = worker_;
    worker_->Submit(state);
    return Request(state);
}

void HttpService::NetworkDispatch() {
    if (inFlight_.empty()) return;
    completions_.clear();
    for (auto& c : refused_) completions_.push_back(std::move(c));
    refused_.clear();
    if (worker_) worker_->TakeCompletions(completions_);
    for (Completion& completion : completions_) Deliver(completion);
    completions_.clear();
}

void HttpService::Deliver(Completion& completion) {
    RequestState& request = *completion.request;
    // Done before the status check, because an aborted request stays listed until its completion
    // arrives.
    std::erase_if(inFlight_, [&](const auto& r) { return r.get() == &request; });
    if (request.status != RequestStatus::InProgress) return;   // aborted meanwhile
    request.status = completion.status;
    request.responseCode = completion.responseCode;
    request.text = std::move(completion.text);
    request.error = std::move(completion.error);
}

bool HttpService::WaitUntilSettled(double maxSeconds) { return !worker_ || worker_->WaitUntilSettled(maxSeconds); }

}  // namespace engine::http
