#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace engine::http {

struct RequestState;

enum class RequestStatus {
    InProgress,
    Done,      // a response with a status below 400; text() holds its body
    Error,     // no response, an error status, too large a body or a timeout; error() says which
    Aborted,   // Abort was called, or the engine was torn down first
};

struct RequestOptions {
    static constexpr double kDefaultTimeoutSeconds = 10.0;
    static constexpr std::size_t kDefaultMaxBodyBytes = 64 * 1024;

    double timeoutSeconds = kDefaultTimeoutSeconds;   // the whole transfer, in real time; > 0
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;   // a longer body is an error
};

// A handle to one download. Its result changes only on the main thread, in the network-dispatch step of
// a frame (step 1), never in the middle of a frame. Copies share the download. An empty handle reads as
// aborted.
class Request {
public:
    Request() = default;
    explicit Request(std::shared_ptr<RequestState> state) : state_(std::move(state)) {}

    RequestStatus status() const;
    bool isDone() const { return status() != RequestStatus::InProgress; }
    int responseCode() const;          // the HTTP status; 0 when no response arrived
    const std::string& text() const;   // the body when done
    const std::string& error() const;
    const std::string& url() const;

    // Stops the download; the handle reads as aborted at once. Nothing happens once it has finished.
    void Abort();

    explicit operator bool() const { return state_ != nullptr; }

private:
    std::shared_ptr<RequestState> state_;
};

}  // namespace engine::http
