#pragma once
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace torvex::test {

// A plain-HTTP server on 127.0.0.1 for download tests, running on threads of its own until destroyed.
// Paths without a route answer 404; a connection that does not send a GET is closed.
class LocalHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        std::string location;   // sent as a Location header when set
        bool hang = false;      // read the request, then answer nothing until the server stops

        static Response Text(int status, std::string body) {
            Response r;
            r.status = status;
            r.body = std::move(body);
            return r;
        }
        static Response Redirect(std::string location) {
            Response r = Text(302, "");
            r.location = std::move(location);
            return r;
        }
        static Response Hang() {
            Response r;
            r.hang = true;
            return r;
        }
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(std::string_view path) const;
    void Serve(std::string path, Response response);
    // GET requests received for `path` so far.
    int Hits(std::string_view path) const;

    // A loopback port that nothing listens on (bound and released at once).
    static int UnusedPort();

private:
    void AcceptLoop();
    void Answer(int connection);
    bool stopping() const;

    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, Response, std::less<>> routes_;
    std::map<std::string, int, std::less<>> hits_;
    std::thread acceptThread_;
    std::vector<std::thread> connections_;   // touched by the accept thread only, until it is joined
};

}  // namespace torvex::test
