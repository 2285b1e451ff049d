/*
 * Runs downloads on one thread through libcurl's multi interface. Submit queues a request and
 * wakes the thread; Run takes the queue, lets Begin set up a Transfer for each request, drives the
 * transfers and passes the outcome of each ended one to Finish. TakeCompletions hands those
 * outcomes to the caller's thread. The list of active transfers is local to Run and needs no lock;
 * the queues, unfinished_ and stopping_ are guarded by mutex_.
 */
#include "engine/http/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

namespace engine::http {
namespace {

constexpr long kMaxRedirects = 3;
constexpr int kIdlePollMs = 1000;   // a wake-up or a network event ends the wait sooner
constexpr double kMaxTimeoutMs = 24.0 * 3600.0 * 1000.0;

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

long TimeoutMs(double seconds) {
    // Written as a negation so that NaN also falls back to the default.
    if (!(seconds > 0.0)) seconds = RequestOptions::kDefaultTimeoutSeconds;
    // Rounding up keeps a tiny timeout from becoming 0, which libcurl takes as no limit on the
    // transfer: 0.0004 s gives 1 ms, 1.5 s gives 1500 ms. The upper bound also fits a 32-bit long.
    return static_cast<long>(std::clamp(std::ceil(seconds * 1000.0), 1.0, kMaxTimeoutMs));
}

Completion Outcome(std::shared_ptr<RequestState> request, RequestStatus status, int responseCode = 0,
                   std::string error = {}) {
    Completion c;
    c.request = std::move(request);
    c.status = status;
    c.responseCode = responseCode;
    c.error = std::move(error);
    return c;
}

std::string TooLarge(std::size_t limit) { return "the response is larger than " + std::to_string(limit) + " bytes"; }

}  // namespace

// State of one transfer. libcurl keeps raw pointers to this object and its errorBuffer, so it must
// stay at one address until the easy handle is cleaned up; holding it by unique_ptr ensures that
// when the active list grows.
struct HttpWorker::Transfer {
    std::shared_ptr<RequestState> request;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    static size_t WriteBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // Capping the stored size keeps the unsigned subtraction from wrapping. With a limit of
        // 65536 and 65000 bytes stored, 536 remain, so a chunk of 537 is refused.
        if (bytes > self->request->options.maxBodyBytes - std::min(self->body.size(), self->request->options.maxBodyBytes)) {
            self->tooLarge = true;
            return 0;   // the library ends the transfer with a write error
        }
        self->body.append(data, bytes);
        return bytes;
    }
};

HttpWorker::HttpWorker() {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    // Started only after multi_ is set, because Run uses it without a lock.
    thread_ = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    // The thread must be joined before the multi handle it uses is freed.
    Stop();
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

void HttpWorker::Submit(std::shared_ptr<RequestState> request) {
    {
        std::lock_guard lock(mutex_);
        submitted_.push_back(std::move(request));
        ++unfinished_;
    }
    Wake();
}

void HttpWorker::Wake() {
    // The thread sleeps on wake_ when it has no transfers and in curl_multi_poll when it has some,
    // so both are signalled. A wakeup sent just before the poll begins is not lost: that poll
    // returns at once.
    wake_.notify_one();
    if (multi_) curl_multi_wakeup(Multi(multi_));
}

void HttpWorker::TakeCompletions(std::vector<Completion>& out) {
    std::lock_guard lock(mutex_);
    // Appends, so entries already in `out` stay ahead of these.
    for (auto& c : completions_) out.push_back(std::move(c));
    completions_.clear();
}

bool HttpWorker::WaitUntilSettled(double maxSeconds) {
    std::unique_lock lock(mutex_);
    const auto limit = std::chrono::duration<double>(std::max(0.0, maxSeconds));
    // Stopping also ends the wait with true, since the remaining requests may never get a
    // completion.
    return settled_.wait_for(lock, limit, [this] { return unfinished_ == 0 || stopping_; });
}

void HttpWorker::Stop() {
    {
        std::lock_guard lock(mutex_);
        // A repeated call, such as the destructor's after an explicit Stop, ends here.
        if (stopping_) return;
        stopping_ = true;
    }
    settled_.notify_all();
    Wake();
    // Joined without holding mutex_, which Run needs in order to see stopping_.
    if (thread_.joinable()) thread_.join();
}

void HttpWorker::Finish(Completion completion) {
    {
        std::lock_guard lock(mutex_);
        // Stored under the same lock as the count, so once the count reads zero the last
        // completion is already there for TakeCompletions.
        completions_.push_back(std::move(completion));
        --unfinished_;
    }
    settled_.notify_all();
}

void HttpWorker::Begin(std::shared_ptr<RequestState> request, std::vector<std::unique_ptr<Transfer>>& active) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (!easy) {
        // A failed start still goes through Finish; otherwise unfinished_ would stay above zero
        // and WaitUntilSettled would run to its limit.
        Finish(Outcome(request, RequestStatus::Error, 0, "cannot start a download"));
        return;
    }
    const RequestOptions& options = request->options;
    curl_easy_setopt(easy, CURLOPT_URL, request->url.c_str());
    // An address without a scheme is fetched over HTTPS, and a redirect may only lead to HTTPS.
    curl_easy_setopt(easy, CURLOPT_DEFAULT_PROTOCOL, "https");
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);   // signals would reach the whole process
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, TimeoutMs(options.timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, TimeoutMs(options.timeoutSeconds));
    // Catches a body whose declared length is too large; WriteBody catches one that outgrows the
    // limit undeclared.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    if (!request->userAgent.empty()) curl_easy_setopt(easy, CURLOPT_USERAGENT, request->userAgent.c_str());
    // Lets Run find the Transfer again from the easy handle in a finished message.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        Finish(Outcome(request, RequestStatus::Error, 0, "cannot start a download"));
        return;
    }
    active.push_back(std::move(transfer));
}

void HttpWorker::Run() {
    std::vector<std::unique_ptr<Transfer>> active;
    auto remove = [&](Transfer* transfer) {
        // Detached first, because erasing the entry destroys the Transfer and cleans up its easy
        // handle.
        curl_multi_remove_handle(Multi(multi_), transfer->easy);
        std::erase_if(active, [&](const auto& t) { return t.get() == transfer; });
    };

    while (true) {
        std::deque<std::shared_ptr<RequestState>> incoming;
        {
            std::unique_lock lock(mutex_);
            // Waits here only when there are no transfers; otherwise curl_multi_poll at the end of
            // the loop does the waiting.
            if (active.empty()) wake_.wait(lock, [this] { return stopping_ || !submitted_.empty(); });
            if (stopping_) break;
            // Takes the whole queue so that Begin runs unlocked; its failure path calls Finish,
            // which locks mutex_ itself.
            incoming.swap(submitted_);
        }
        for (auto& request : incoming) Begin(std::move(request), active);

        // Aborted downloads end here; the main thread has already given their handles the result.
        for (std::size_t i = active.size(); i-- > 0;) {
            // Because the loop runs backwards, erasing entry i shifts only entries already
            // visited.
            Transfer* transfer = active[i].get();
            if (!transfer->request->abortRequested) continue;
            // Made before `remove` destroys the transfer.
            Completion aborted = Outcome(transfer->request, RequestStatus::Aborted);
            remove(transfer);
            Finish(std::move(aborted));
        }
        if (active.empty()) continue;

        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            if (!transfer) continue;
            long status = 0;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
            const CURLcode result = message->data.result;

            // Starts as an error carrying the response code, 0 if none arrived; only the last
            // branch below turns it into a success.
            Completion done = Outcome(transfer->request, RequestStatus::Error, static_cast<int>(status));
            if (transfer->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
                done.error = TooLarge(transfer->request->options.maxBodyBytes);
            } else if (result != CURLE_OK) {
                // The buffer can be empty even after a failure, hence the library's generic text
                // as a fallback.
                done.error = transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(result);
            } else if (status >= 400) {
                done.error = "HTTP status " + std::to_string(status);
            } else {
                done.status = RequestStatus::Done;
                done.text = std::move(transfer->body);
            }
            remove(transfer);   // `message` is not used past this point
            Finish(std::move(done));
        }
        if (!active.empty()) curl_multi_poll(Multi(multi_), nullptr, 0, kIdlePollMs, nullptr);
    }

    // Transfers cut off by Stop are detached without a Completion; HttpService's destructor marks
    // their requests aborted.
    for (auto& transfer : active) curl_multi_remove_handle(Multi(multi_), transfer->easy);
    active.clear();
}

}  // namespace engine::http
