/*
 * Answers HTTP GETs on a loopback port from a table of canned responses. One thread accepts
 * connections and starts a further thread for each, which reads the request, counts the hit, looks
 * up the route and replies. Routes, hit counts and the stop flag are shared under mutex_. Blocking
 * waits on sockets are cut into short polls so that the destructor can set the flag and join the
 * threads.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace torvex::test {
namespace {

constexpr int kPollMs = 20;   // how often blocked threads look at the stop flag
constexpr std::size_t kMaxRequestBytes = 16 * 1024;

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

int BoundPort(int socket) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    // After a bind to port 0 this is how the port chosen by the system is learnt.
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

void SendAll(int socket, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
        // client that has gone into an error return; otherwise SIGPIPE would by default end the
        // test process.
        const ssize_t n = send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// The path of a "GET <path> HTTP/1.1" request line, without its query; empty for anything else.
std::string RequestedPath(const std::string& request) {
    if (request.rfind("GET ", 0) != 0) return {};
    const auto end = request.find(' ', 4);
    if (end == std::string::npos) return {};
    std::string path = request.substr(4, end - 4);
    // "GET /a?x=1 HTTP/1.1" gives "/a", so routes and hit counts ignore the query.
    if (const auto query = path.find('?'); query != std::string::npos) path.resize(query);
    return path;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(0);
    if (listener_ < 0 || bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0)
        throw std::runtime_error("the local HTTP server cannot listen on 127.0.0.1");
    port_ = BoundPort(listener_);
    // Started last, because the thread uses listener_ at once.
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    {
        // Setting the flag under the mutex keeps a hanging answer from missing the wake-up between
        // its check of the flag and its sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    // The accept thread goes first: it is the one that adds to connections_, so after this join
    // the list no longer changes and can be walked. The listener closes last because that thread
    // polls it.
    acceptThread_.join();
    for (auto& connection : connections_) connection.join();
    close(listener_);
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LocalHttpServer::Serve(std::string path, Response response) {
    // Replaces an earlier route for the same path, so a test can change the answer between
    // requests.
    std::lock_guard lock(mutex_);
    routes_.insert_or_assign(std::move(path), std::move(response));
}

int LocalHttpServer::Hits(std::string_view path) const {
    std::lock_guard lock(mutex_);
    const auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

int LocalHttpServer::UnusedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(0);
    bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int port = BoundPort(probe);
    close(probe);
    return port;
}

bool LocalHttpServer::stopping() const {
    std::lock_guard lock(mutex_);
    return stopping_;
}

void LocalHttpServer::AcceptLoop() {
    while (!stopping()) {
        pollfd ready{listener_, POLLIN, 0};
        // A timeout or an error leads back to the stop check, so accept is called only when poll
        // has reported something on the listener.
        if (poll(&ready, 1, kPollMs) <= 0) continue;
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        connections_.emplace_back([this, connection] { Answer(connection); });
    }
}

void LocalHttpServer::Answer(int connection) {
    std::string request;
    char buffer[4096];
    // Reads up to the blank line that ends the request head, and gives up at the size cap or when
    // the server stops.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes && !stopping()) {
        pollfd ready{connection, POLLIN, 0};
        if (poll(&ready, 1, kPollMs) <= 0) continue;
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
        // Such a client may never send a blank line and would wait for a reply while this thread
        // waits for more bytes. Leaving early gives an empty path, and the connection is closed.
        if (request.size() >= 4 && request.compare(0, 4, "GET ") != 0) break;   // a TLS handshake, say
    }
    const std::string path = RequestedPath(request);

    if (path.empty()) {
        close(connection);
        return;
    }
    Response response = Response::Text(404, "not found");
    {
        std::unique_lock lock(mutex_);
        // Counted before the route is looked up, so requests that end in 404 or hang are counted
        // too.
        ++hits_[path];
        // Copied under the lock, so the reply can be sent without it while Serve changes the
        // table.
        if (const auto it = routes_.find(path); it != routes_.end()) response = it->second;
        if (response.hang) {
            // The wait releases the mutex, so other connections are still answered while this one
            // hangs.
            stopped_.wait(lock, [this] { return stopping_; });
            close(connection);
            return;
        }
    }
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + (response.status == 200 ? " OK" : " Status") +
                       "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(response.body.size()) +
                       "\r\nConnection: close\r\n";
    if (!response.location.empty()) head += "Location: " + response.location + "\r\n";
    SendAll(connection, head + "\r\n" + response.body);
    // Ends the sending side first, which tells the client that the reply is complete.
    shutdown(connection, SHUT_WR);
    close(connection);
}

}  // namespace torvex::test
