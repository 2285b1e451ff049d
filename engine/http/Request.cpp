/*
 * Reads and aborts a download through its shared state, with fixed results for an empty handle.
 */
#include "engine/http/Request.h"

#include "engine/http/HttpWorker.h"
#include "engine/http/RequestState.h"

namespace engine::http {
namespace {
// The accessors return references, so an empty handle needs a string that outlives the call.
const std::string kEmpty;
}

RequestStatus Request::status() const { return state_ ? state_->status : RequestStatus::Aborted; }
int Request::responseCode() const { return state_ ? state_->responseCode : 0; }
const std::string& Request::text() const { return state_ ? state_->text : kEmpty; }
const std::string& Request::error() const { return state_ ? state_->error : kEmpty; }
const std::string& Request::url() const { return state_ ? state_->url : kEmpty; }

void Request::Abort() {
    if (!state_ || state_->status != RequestStatus::InProgress) return;
    state_->status = RequestStatus::Aborted;
    state_->text.clear();
    // Set before the wake-up so the worker finds it; Deliver drops the later completion because
    // the status has already changed.
    state_->abortRequested = true;
    if (auto worker = state_->worker.lock()) worker->Wake();
}

}  // namespace engine::http
