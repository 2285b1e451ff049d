/*
 * Runs downloads against a local server and checks how a request handle moves from in progress to
 * done, error or aborted. A worker does the transfer, but its result reaches the handle only when
 * the engine steps a frame. The tests therefore start requests, wait for the worker to settle,
 * step once and then read the handles. Aborting and tearing down the engine are the exceptions:
 * both show on the handle without a further step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/http/Http.h"
#include "engine/http/HttpService.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using engine::http::Http;
using engine::http::Request;
using engine::http::RequestOptions;
using engine::http::RequestStatus;
using torvex::test::LocalHttpServer;

constexpr double kSettleLimit = 30.0;   // real seconds; only a broken worker takes this long
constexpr float kFrame = 1.f / 60.f;

class HttpTest : public ::testing::Test {
protected:
    // Lets the worker finish, then runs the frame that hands the results over.
    void SettleAndStep() {
        // ASSERT_TRUE returns from this helper only: if the wait fails, the step is skipped and
        // the calling test carries on with requests that were not handed over.
        ASSERT_TRUE(engine::http::HttpService::Current().WaitUntilSettled(kSettleLimit));
        client_->Step(kFrame);
    }

    // Declared before the client so that it is destroyed after it: the engine shuts its worker
    // down while the server still exists.
    LocalHttpServer server_;
    std::unique_ptr<engine::Engine> client_ = std::make_unique<engine::Engine>();
};

TEST_F(HttpTest, ABodyArrivesInTheNextNetworkDispatchNotBefore) {
    server_.Serve("/notes.txt", LocalHttpServer::Response::Text(200, "hello\n"));
    Request request = Http::Get(server_.Url("/notes.txt"));
    ASSERT_TRUE(engine::http::HttpService::Current().WaitUntilSettled(kSettleLimit));
    EXPECT_EQ(request.status(), RequestStatus::InProgress);   // finished on the worker, not yet handed over

    client_->Step(kFrame);
    EXPECT_EQ(request.status(), RequestStatus::Done);
    EXPECT_EQ(request.responseCode(), 200);
    EXPECT_EQ(request.text(), "hello\n");
    EXPECT_EQ(server_.Hits("/notes.txt"), 1);
    EXPECT_EQ(engine::http::HttpService::Current().inFlight(), 0);
}

TEST_F(HttpTest, FailuresEndInErrorWithTheirCause) {
    server_.Serve("/missing", LocalHttpServer::Response::Text(404, "gone"));
    server_.Serve("/broken", LocalHttpServer::Response::Text(500, "oops"));
    server_.Serve("/big", LocalHttpServer::Response::Text(200, std::string(100, 'x')));
    server_.Serve("/plain-redirect", LocalHttpServer::Response::Redirect(server_.Url("/target")));
    server_.Serve("/target", LocalHttpServer::Response::Text(200, "should not be fetched"));
    struct Case {
        std::string url;
        int responseCode;
        std::string errorPart;
    };
    const Case table[] = {
        {server_.Url("/missing"), 404, "404"},
        {server_.Url("/broken"), 500, "500"},
        {server_.Url("/big"), 200, "larger than 64 bytes"},
        {"http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/x", 0, ""},
        {"", 0, "no address"},
        {"ftp://127.0.0.1/x", 0, ""},
        // A redirect may not leave HTTPS behind, and here it would lead to plain HTTP.
        {server_.Url("/plain-redirect"), 302, ""},
    };
    std::vector<Request> requests;
    // The 64 byte cap is what fails /big with its 100 byte body, even though the server answered
    // 200. The other served bodies are shorter than the cap, so they have to fail for their own
    // reasons. All requests start before the single settle and keep the table's order, so index i
    // pairs a request with its case.
    for (const auto& c : table) requests.push_back(Http::Get(c.url, {.timeoutSeconds = 10, .maxBodyBytes = 64}));
    SettleAndStep();
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(table[i].url);
        EXPECT_EQ(requests[i].status(), RequestStatus::Error);
        EXPECT_EQ(requests[i].responseCode(), table[i].responseCode);
        EXPECT_FALSE(requests[i].error().empty());
        EXPECT_NE(requests[i].error().find(table[i].errorPart), std::string::npos) << requests[i].error();
        EXPECT_TRUE(requests[i].text().empty());
    }
    // The 302 in the table shows that the redirect arrived; no hit here shows that it was not
    // followed.
    EXPECT_EQ(server_.Hits("/target"), 0);
}

TEST_F(HttpTest, AnAddressWithoutSchemeIsFetchedOverHttps) {
    server_.Serve("/plain", LocalHttpServer::Response::Text(200, "plain text"));
    // Cuts off the seven characters of the scheme, leaving host, port and path, so the client has
    // to choose the scheme itself.
    const std::string url = server_.Url("/plain").substr(std::string("http://").size());
    Request request = Http::Get(url, {.timeoutSeconds = 2});
    SettleAndStep();
    EXPECT_EQ(request.status(), RequestStatus::Error);   // the plain server never answers a TLS handshake
    EXPECT_EQ(server_.Hits("/plain"), 0);
}

TEST_F(HttpTest, AServerThatNeverAnswersTimesOut) {
    server_.Serve("/stuck", LocalHttpServer::Response::Hang());
    // The 0.2 s limit is far below kSettleLimit, so the wait ends through the request's own
    // timeout.
    Request request = Http::Get(server_.Url("/stuck"), {.timeoutSeconds = 0.2});
    SettleAndStep();
    EXPECT_EQ(request.status(), RequestStatus::Error);
    EXPECT_NE(request.error().find("timed out"), std::string::npos) << request.error();
}

TEST_F(HttpTest, AbortEndsADownloadAtOnceAndNothingArrivesLater) {
    server_.Serve("/stuck", LocalHttpServer::Response::Hang());
    server_.Serve("/quick", LocalHttpServer::Response::Text(200, "quick"));
    Request stuck = Http::Get(server_.Url("/stuck"));
    // Both handles refer to the same download, so an abort through one must show on the other.
    Request copy = stuck;
    Request quick = Http::Get(server_.Url("/quick"));
    client_->Step(kFrame);

    stuck.Abort();
    // Read before any further step: an abort does not wait for the frame's hand-over as a result
    // does.
    EXPECT_EQ(copy.status(), RequestStatus::Aborted);
    SettleAndStep();   // the worker lets go of the aborted transfer long before its 10 s limit
    EXPECT_EQ(stuck.status(), RequestStatus::Aborted);
    EXPECT_TRUE(stuck.text().empty());
    EXPECT_EQ(quick.status(), RequestStatus::Done);   // one stuck download does not hold up another
    EXPECT_EQ(quick.text(), "quick");

    quick.Abort();   // too late: a finished download keeps its result
    EXPECT_EQ(quick.status(), RequestStatus::Done);
}

TEST_F(HttpTest, TearingTheEngineDownAbortsWhatIsInFlight) {
    server_.Serve("/stuck", LocalHttpServer::Response::Hang());
    // A 60 s limit keeps the request's own timeout from ending it before the teardown does.
    Request request = Http::Get(server_.Url("/stuck"), {.timeoutSeconds = 60});
    client_->Step(kFrame);
    client_.reset();   // joins the worker without waiting for the server
    // The handle outlives the engine, so its state must stay readable after the engine is gone.
    EXPECT_EQ(request.status(), RequestStatus::Aborted);
}

TEST(HttpRequest, AnEmptyHandleReadsAsAborted) {
    Request request;
    EXPECT_FALSE(request);
    // An empty handle counts as finished, so code that polls isDone() does not wait on it forever.
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.status(), RequestStatus::Aborted);
    request.Abort();
}

}  // namespace
