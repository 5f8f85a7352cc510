/*
 * Drives web requests against a loopback server and checks the answer, the error flags and the
 * error text they end with. Transfers progress while the test steps the engine's frames, so a test
 * sends a request and then steps until it reports that it is done. The fixture registers the
 * routes first: a plain page, a chain of redirects, an endless redirect and an echo of posted
 * forms. The older loader is run through the same stepping, for local files as well as HTTP.
 */
#include <fstream>

#include "platform/net/LegacyWebLoader.h"
#include "platform/net/WebRequest.h"
#include "support/NetFixture.h"
#include "tasks/WWWUtils.h"

using engine::LegacyWebLoader;
using engine::WebRequest;

namespace {

class WebRequestTest : public nettest::NetTest {
protected:
    WebRequestTest() {
        server.ServeFailures();
        server.server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("X-Probe", "1");
            response.set_content("hi there", "text/plain");
        });
        server.server.Get(R"(/r(\d))", [](const httplib::Request& request, httplib::Response& response) {
            const int hops = std::stoi(request.matches[1]);
            // Counts down to the plain page: /r3 leads to /r2, /r1 and then /hello, three
            // redirects in all.
            response.set_redirect(hops > 1 ? "/r" + std::to_string(hops - 1) : "/hello");
        });
        server.server.Get("/loop",
                          [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/loop"); });
        server.server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
    }

    std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> request) {
        request->SendWebRequest();
        // A request that doesn't finish is recorded as a failure but still returned, so the
        // caller's checks run on it too.
        EXPECT_TRUE(StepUntil([&] { return request->isDone(); })) << request->url();
        return request;
    }

    nettest::LoopbackServer server;
};

TEST_F(WebRequestTest, GetReadsTheAnswerInARoutine) {
    auto request = WebRequest::Get(server.Url("/hello"));
    bool resumed = false;
    auto& owner = engine.CreateObject("owner").AddComponent<engine::Component>();
    // Request and flag are passed as parameters because a coroutine keeps its parameters in its
    // own frame, while captures would live in the lambda object, which is gone after this
    // statement.
    owner.StartRoutine([](std::shared_ptr<WebRequest> request, bool& resumed) -> engine::Routine {
        co_await engine::WaitFor(request->SendWebRequest());
        resumed = true;
    }(request, resumed));
    ASSERT_TRUE(StepUntil([&] { return resumed; }));

    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "hi there");
    // The server set "X-Probe", so the lookup must ignore case.
    EXPECT_EQ(request->GetResponseHeader("x-probe"), "1");
    EXPECT_FALSE(request->isHttpError());
    EXPECT_FALSE(request->isNetworkError());
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->downloadProgress(), 1.0f);
}

TEST_F(WebRequestTest, RedirectsAreFollowedUpToTheLimit) {
    auto followed = Run(WebRequest::Get(server.Url("/r3")));
    EXPECT_EQ(followed->responseCode(), 200);
    EXPECT_EQ(followed->text(), "hi there");
    EXPECT_EQ(followed->GetResponseHeader("X-Probe"), "1") << "the last answer's headers";

    auto looping = Run(WebRequest::Get(server.Url("/loop")));
    EXPECT_TRUE(looping->isNetworkError());
    EXPECT_EQ(looping->error(), "Redirect limit exceeded");

    auto limited = WebRequest::Get(server.Url("/r3"));
    // One fewer than the three redirects /r3 needs; the same address succeeded above with the
    // default limit.
    limited->SetRedirectLimit(2);
    EXPECT_TRUE(Run(limited)->isNetworkError());
}

TEST_F(WebRequestTest, FailuresRaiseTheRightFlag) {
    nettest::RefusingPort refusing;
    struct Case {
        std::string url;
        int timeout;
        bool httpError;
        std::string error;  // empty: any non-empty text
    };
    const Case cases[] = {
        {server.Url("/missing"), 0, true, "HTTP/1.1 404 Not Found"},
        {server.Url("/stall"), 1, false, "Request timeout"},
        {server.Url("/cut"), 0, false, ""},
        {refusing.Url("/"), 0, false, "Cannot connect to destination host"},
    };
    for (const Case& each : cases) {
        auto request = WebRequest::Get(each.url);
        request->SetTimeout(each.timeout);
        Run(request);
        EXPECT_EQ(request->isHttpError(), each.httpError) << each.url;
        // The two flags exclude each other: a complete answer with status 404 is an HTTP error,
        // while a timeout, a broken transfer or a refused connection is a network error.
        EXPECT_EQ(request->isNetworkError(), !each.httpError) << each.url;
        if (each.error.empty()) {
            EXPECT_NE(request->error(), "") << each.url;
        } else {
            EXPECT_EQ(request->error(), each.error) << each.url;
        }
    }
}

TEST_F(WebRequestTest, FormPostSendsTheBodyAsItStands) {
    auto request = Run(WebRequest::PostForm(server.Url("/echo"), "a=1&b=two"));
    EXPECT_EQ(request->text(), "application/x-www-form-urlencoded|a=1&b=two");
    EXPECT_EQ(request->uploadProgress(), 1.0f);
    // A line break in the value would let it add a second header, so setting it throws before
    // anything is sent.
    EXPECT_THROW(WebRequest::Get(server.Url("/echo"))->SetRequestHeader("X-A", "1\r\nX-B: 2"), std::invalid_argument);
}

TEST_F(WebRequestTest, AbortEndsARunningTransfer) {
    auto request = WebRequest::Get(server.Url("/stall"));
    request->SendWebRequest();
    // A few frames let the transfer get under way; the check below makes sure it is still running
    // when aborted.
    StepFrames(3);
    ASSERT_FALSE(request->isDone());
    request->Abort();
    // No frame is stepped in between, so Abort has to finish the request by itself.
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(request->error(), "Request aborted");
}

TEST_F(WebRequestTest, LegacyLoaderReadsLocalFilesAndHttpWithTheStatusHeader) {
    const auto file = data.path() / "note.txt";
    std::ofstream(file) << "local text";
    auto local = LegacyWebLoader::Load("file://" + file.string());
    ASSERT_TRUE(StepUntil([&] { return local->isDone(); }));
    EXPECT_EQ(local->error(), "");
    EXPECT_EQ(local->text(), "local text");
    EXPECT_TRUE(local->responseHeaders().empty());
    // A local file has no status line, so the headers are empty and the code is -1.
    EXPECT_EQ(tasks::WWWUtils::GetResponseCode(*local), -1);

    auto missing = LegacyWebLoader::Load(server.Url("/missing"));
    ASSERT_TRUE(StepUntil([&] { return missing->isDone(); }));
    // The error text leaves out the protocol version that the STATUS header keeps.
    EXPECT_EQ(missing->error(), "404 Not Found");
    EXPECT_EQ(missing->responseHeaders().at("STATUS"), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(tasks::WWWUtils::GetResponseCode(*missing), 404);

    auto noFile = LegacyWebLoader::Load("file://" + (data.path() / "absent.txt").string());
    ASSERT_TRUE(StepUntil([&] { return noFile->isDone(); }));
    EXPECT_NE(noFile->error(), "");
}

}  // namespace
