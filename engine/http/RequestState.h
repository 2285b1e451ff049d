#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "engine/http/Request.h"

namespace engine::http {

class HttpWorker;

// What a Request handle and the worker share. The worker reads only the immutable part and the abort
// flag; the result fields belong to the main thread, which fills them from a Completion.
struct RequestState {
    // set before the download is handed to the worker
    std::string url;
    RequestOptions options;
    std::string userAgent;
    std::weak_ptr<HttpWorker> worker;   // woken when the download is aborted

    std::atomic<bool> abortRequested{false};

    // main thread only
    RequestStatus status = RequestStatus::InProgress;
    int responseCode = 0;
    std::string text;
    std::string error;
};

// The outcome of one download, made on the worker and handed to the main thread.
struct Completion {
    std::shared_ptr<RequestState> request;
    RequestStatus status = RequestStatus::Error;
    int responseCode = 0;
    std::string text;
    std::string error;
};

}  // namespace engine::http
