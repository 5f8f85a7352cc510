#include <mutex>
#include <thread>

#include "foundation/Log.h"
#include "platform/engine/Console.h"
#include "platform/net/NetSettings.h"
#include "support/NetFixture.h"
#include "tasks/AsyncHttpRequest.h"
#include "tasks/RequestHandler.h"

using tasks::AsyncHttpRequest;
using tasks::RequestResult;

namespace {

// One call of one callback. The index is the position in which the callback was added, and the
// thread id is taken inside the call, so both order and thread can be checked afterwards.
struct Delivery {
    int callback = 0;
    RequestResult result;
    std::thread::id thread;
};

class AsyncHttpRequestTest : public nettest::NetTest {
protected:
    AsyncHttpRequestTest() {
        server.ServeFailures();
        server.server.Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.method + " id=" + request.get_param_value("id") + " q=" +
                                     request.get_param_value("q") + " token=" + request.get_header_value("X-Token"),
                                 "text/plain");
        });
        server.server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
    }

    // Builds with a callback recording each delivery, starts, and waits for it.
    std::vector<Delivery> Run(AsyncHttpRequest::Builder builder, int callbacks = 1) {
        // The callbacks go onto this function's own copy of the builder, so a caller can run the
        // same builder twice, as the certificate test does, and still get one delivery each time.
        std::vector<Delivery> deliveries;
        for (int i = 0; i < callbacks; ++i) {
            builder.AddCallback([&deliveries, i](const RequestResult& result) {
                deliveries.push_back({i, result, std::this_thread::get_id()});
            });
        }
        builder.Build()->Start();
        // A timeout is recorded here but does not end the test, and the list may then be short.
        // Callers therefore assert its size before they index it.
        EXPECT_TRUE(StepUntil([&] { return static_cast<int>(deliveries.size()) == callbacks; })) << builder.url;
        return deliveries;
    }

    nettest::LoopbackServer server;
    // Taken while the fixture is constructed, which happens on the thread that also runs the test
    // body and steps the engine.
    const std::thread::id mainThread = std::this_thread::get_id();
};

// A pair is dropped when its key or its value is empty, and no "?" is added when nothing remains.
// A URL that already has a query is continued with "&". Escaping keeps "&" and "=" inside a value
// from splitting it: "a b&c=d" becomes a%20b%26c%3Dd. Pairs keep the order given, since sorting by
// key would put "k&x" before "q".
TEST(AsyncHttpRequestArgsTest, CombineUrlArgsSkipsEmptyPairsAndEncodes) {
    struct Case {
        std::string uri;
        AsyncHttpRequest::TextMap args;
        std::string expected;
    };
    const Case cases[] = {
        {"http://h/p", {{"a", "1"}, {"b", "2"}}, "http://h/p?a=1&b=2"},
        {"http://h/p", {{"a", ""}, {"b", "2"}}, "http://h/p?b=2"},
        {"http://h/p", {{"a", ""}, {"", "2"}}, "http://h/p"},
        {"http://h/p", {}, "http://h/p"},
        {"http://h/p", {{"q", "a b&c=d"}, {"k&x", "1"}}, "http://h/p?q=a%20b%26c%3Dd&k%26x=1"},
        {"http://h/p?x=1", {{"a", "1"}}, "http://h/p?x=1&a=1"},
    };
    for (const Case& each : cases) EXPECT_EQ(AsyncHttpRequest::CombineUrlArgs(each.uri, each.args), each.expected);
}

TEST(AsyncHttpRequestArgsTest, BuildWithoutAMethodFails) {
    try {
        AsyncHttpRequest::Builder("http://127.0.0.1/").Build();
        // Without this line the test would pass silently if Build threw nothing.
        ADD_FAILURE() << "a request needs a method";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Http method not set");
    }
}

TEST_F(AsyncHttpRequestTest, ResultsReachEveryCallbackInOrderOnTheMainThread) {
    auto builder = AsyncHttpRequest::Builder(server.Url("/echo"));
    builder.SetMethod(AsyncHttpRequest::GET)
        .SetQueryArgs({{"id", "7"}, {"q", "a b&c"}, {"skipped", ""}})
        .SetHeader({{"X-Token", "t1"}});
    const std::vector<Delivery> deliveries = Run(builder, 2);
    ASSERT_EQ(deliveries.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(deliveries[i].callback, i);
        EXPECT_EQ(deliveries[i].thread, mainThread);
        EXPECT_TRUE(deliveries[i].result.IsSuccess());
        EXPECT_EQ(deliveries[i].result.statusCode, 200);
        EXPECT_EQ(deliveries[i].result.data, "GET id=7 q=a b&c token=t1");
    }
    // Once its callbacks have run, a finished request must no longer be held by the handler.
    EXPECT_EQ(tasks::RequestHandler::Instance()->requestCount(), 0u);
}

TEST_F(AsyncHttpRequestTest, PostSendsTheBodyWithItsContentType) {
    const std::string body = "{\"a\":1}";
    auto builder = AsyncHttpRequest::Builder(server.Url("/echo"));
    builder.SetMethod(AsyncHttpRequest::POST)
        .SetHeader({{"Content-type", "application/json"}})
        .SetBody(std::vector<uint8_t>(body.begin(), body.end()));
    const std::vector<Delivery> deliveries = Run(builder);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].result.data, "application/json|{\"a\":1}");
}

// An HTTP error is still an answer, so the 404 keeps its status and body. When no complete answer
// arrives, the result is status -1 with empty data, whether the cause is a timeout, a broken
// answer or a refused connection.
TEST_F(AsyncHttpRequestTest, ErrorsAndFailuresGiveTheirResults) {
    nettest::RefusingPort refusing;
    struct Case {
        std::string url;
        RequestResult expected;
    };
    const Case cases[] = {
        {server.Url("/missing"), {nettest::LoopbackServer::kMissingBody, 404}},
        {server.Url("/stall"), {"", -1}},  // past the abort timer
        {server.Url("/cut"), {"", -1}},
        {refusing.Url("/"), {"", -1}},
    };
    for (const Case& each : cases) {
        auto builder = AsyncHttpRequest::Builder(each.url);
        builder.SetMethod(AsyncHttpRequest::GET).SetTimeout(300);
        const std::vector<Delivery> deliveries = Run(builder);
        ASSERT_EQ(deliveries.size(), 1u) << each.url;
        EXPECT_EQ(deliveries[0].result.statusCode, each.expected.statusCode) << each.url;
        EXPECT_EQ(deliveries[0].result.data, each.expected.data) << each.url;
        EXPECT_FALSE(deliveries[0].result.IsSuccess());
        EXPECT_EQ(deliveries[0].thread, mainThread);
    }
}

TEST_F(AsyncHttpRequestTest, CancelDeliversTheFailureResultOnce) {
    std::vector<RequestResult> results;
    auto request = AsyncHttpRequest::Builder(server.Url("/stall"))
                       .SetMethod(AsyncHttpRequest::GET)
                       .AddCallback([&](const RequestResult& result) { results.push_back(result); })
                       .Build();
    request->Start();
    // A few frames let the request get under way, so that the cancel meets one in progress.
    StepFrames(3);
    request->Cancel();
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    // These extra frames give a second delivery the chance to show up; without them the count of
    // one would prove little.
    StepFrames(5);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].statusCode, -1);
    EXPECT_EQ(results[0].data, "");
}

TEST_F(AsyncHttpRequestTest, TheLogLineIsWrittenOnTheMainThreadWithoutTheQuery) {
    // The subscriber may be called from any thread, which is exactly what this test examines, so
    // the list is locked on both sides.
    std::mutex mutex;
    std::vector<std::pair<std::string, std::thread::id>> lines;
    const int id = engine::Console::Subscribe([&](const engine::LogMessage& message) {
        std::lock_guard lock(mutex);
        lines.emplace_back(message.text, std::this_thread::get_id());
    });
    Log::LOG_ENABLED = true;
    auto builder = AsyncHttpRequest::Builder(server.Url("/echo"));
    builder.SetMethod(AsyncHttpRequest::GET).SetQueryArgs({{"id", "secret-token"}});
    Run(builder);
    Log::LOG_ENABLED = false;
    // The subscriber refers to local variables and has to be removed before they go out of scope.
    engine::Console::Unsubscribe(id);

    std::lock_guard lock(mutex);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second, mainThread);
    // The id value does appear in the line, but only as part of the echoed body after "data:".
    // That is why the address is checked by the line break right after "/echo" and by the absence
    // of "?id=", not by searching for the value itself.
    EXPECT_NE(lines[0].first.find("[AsyncHttpRequest]\nAsyncHttpRequest :\nurl = " + server.Url("/echo") +
                                  "\nmethod = GET\ndata:\nGET id=secret-token"),
              std::string::npos)
        << lines[0].first;
    EXPECT_EQ(lines[0].first.find("?id="), std::string::npos);
}

TEST_F(AsyncHttpRequestTest, ServerCertificatesAreVerified) {
    const std::string tls = std::string(LANESWEEP_SOURCE_DIR) + "/tests/support/tls/";
    nettest::BasicLoopbackServer<httplib::SSLServer> secure((tls + "server.pem").c_str(), (tls + "server.key").c_str());
    secure.server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secure hello", "text/plain");
    });
    auto builder = AsyncHttpRequest::Builder(secure.Url("/hello"));
    builder.SetMethod(AsyncHttpRequest::GET);

    // This run has to come before the CA file is set, as it shows that the same server is refused
    // without it.
    const std::vector<Delivery> untrusted = Run(builder);
    ASSERT_EQ(untrusted.size(), 1u);
    EXPECT_EQ(untrusted[0].result.statusCode, -1) << "a certificate of an unknown authority is refused";

    engine::NetSettings::SetExtraCaFile(tls + "ca.pem");
    const std::vector<Delivery> trusted = Run(builder);
    // Cleared before the assertions, because a failing ASSERT leaves the test at once and would
    // keep the extra authority in place for later tests.
    engine::NetSettings::SetExtraCaFile({});
    ASSERT_EQ(trusted.size(), 1u);
    EXPECT_EQ(trusted[0].result.statusCode, 200);
    EXPECT_EQ(trusted[0].result.data, "secure hello");
}

}  // namespace
