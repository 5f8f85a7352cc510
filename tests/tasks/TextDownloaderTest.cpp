/*
 * Runs text downloads against a local loopback server and checks the status code read from
 * response headers. The download test sends the same three addresses through both loaders,
 * switched by a static flag, and steps frames until the callback answers. The header test needs no
 * server: it listens to the console to tell a silent -1 from a logged one.
 */
#include "tasks/TextDownloader.h"
#include "foundation/Log.h"
#include "platform/engine/Console.h"
#include "support/NetFixture.h"
#include "tasks/WWWUtils.h"

using tasks::TextDownloader;

namespace {

class TextDownloaderTest : public nettest::NetTest {
protected:
    TextDownloaderTest() {
        server.ServeFailures();
        server.server.Get("/text", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{\"unixtime\": 1}", "application/json");
        });
    }
    // The flag is static and outlives the fixture, so it is put back here for later tests in the
    // process.
    ~TextDownloaderTest() override { TextDownloader::sUseOldWWW = false; }

    nettest::LoopbackServer server;
};

TEST_F(TextDownloaderTest, GivesTheTextOrNothingThroughEitherLoader) {
    nettest::RefusingPort refusing;
    for (const bool oldLoader : {false, true}) {
        TextDownloader::sUseOldWWW = oldLoader;
        const std::pair<std::string, std::optional<std::string>> cases[] = {
            {server.Url("/text"), "{\"unixtime\": 1}"},
            {server.Url("/missing"), std::nullopt},
            {refusing.Url("/text"), std::nullopt},
        };
        for (const auto& [url, expected] : cases) {
            bool called = false;
            std::optional<std::string> text;
            // An empty answer equals the initial value of text, so called is what shows that the
            // callback ran.
            TextDownloader::DownloadText(url, [&](std::optional<std::string> answer) {
                called = true;
                text = std::move(answer);
            });
            ASSERT_TRUE(StepUntil([&] { return called; })) << url;
            EXPECT_EQ(text, expected) << url << (oldLoader ? " (legacy loader)" : "");
        }
    }
}

TEST(WWWUtilsTest, ReadsTheCodeFromTheStatusHeader) {
    std::vector<std::string> lines;
    const int id =
        engine::Console::Subscribe([&](const engine::LogMessage& message) { lines.push_back(message.text); });
    // Logging must be on before the calls below, or the check for no lines would prove nothing.
    Log::LOG_ENABLED = true;
    using Headers = engine::WebTransfer::Headers;
    EXPECT_EQ(tasks::WWWUtils::GetResponseCode(Headers{{"STATUS", "HTTP/1.1 200 OK"}}, "u"), 200);
    EXPECT_EQ(tasks::WWWUtils::GetResponseCode(Headers{{"STATUS", "HTTP/1.1 404 Not Found"}}, "u"), 404);
    EXPECT_EQ(tasks::WWWUtils::GetResponseCode(Headers{}, "u"), -1);
    EXPECT_EQ(tasks::WWWUtils::GetResponseCode(Headers{{"Content-Type", "text/plain"}}, "u"), -1);
    EXPECT_TRUE(lines.empty()) << "a missing status is no fault";
    // The x makes the code unreadable: the result is -1 as for a missing status, but this time one
    // line is logged.
    EXPECT_EQ(tasks::WWWUtils::GetResponseCode(Headers{{"STATUS", "HTTP/1.1 2x0 OK"}}, "http://h/x"), -1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("http://h/x\nresponse status invalid -> HTTP/1.1 2x0 OK"), std::string::npos);
    Log::LOG_ENABLED = false;
    engine::Console::Unsubscribe(id);
}

}  // namespace
