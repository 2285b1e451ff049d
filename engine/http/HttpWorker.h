#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/http/RequestState.h"

namespace engine::http {

// The thread that does one engine's downloads, several at a time. The main thread submits requests and
// takes completions; nothing else is shared. Stop (or destruction) abandons what is in flight and joins.
class HttpWorker {
public:
    HttpWorker();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Submit(std::shared_ptr<RequestState> request);
    // Makes the thread look at the abort flags now rather than at its next network event.
    void Wake();
    void TakeCompletions(std::vector<Completion>& out);
    // Blocks until every submitted request has a completion waiting, or `maxSeconds` of real time passed.
    bool WaitUntilSettled(double maxSeconds);
    void Stop();

private:
    struct Transfer;

    void Run();
    void Begin(std::shared_ptr<RequestState> request, std::vector<std::unique_ptr<Transfer>>& active);
    void Finish(Completion completion);

    void* multi_ = nullptr;   // the library's multi handle; only Wake touches it from the main thread
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    std::deque<std::shared_ptr<RequestState>> submitted_;
    std::vector<Completion> completions_;
    int unfinished_ = 0;   // submitted and without a completion yet
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine::http
