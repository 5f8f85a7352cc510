// The loopback server of the advert materials, as a browser or a stranger on the machine
// would meet it: regular files of its folder only, asked for by its own host name,
// answered while idle connections wait, streamed; started with nothing of the game's.
#include "platform/hostapp/MaterialServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>
#include <vector>

#include "support/EngineFixture.h"

namespace {

// Files under /proc report a size of zero, so the text is taken by reading the stream to its end
// rather than by its length. A process or entry that can't be opened gives an empty string.
std::string ReadProc(pid_t pid, const char* what) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + what, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The process's peak resident memory (VmHWM), in bytes.
long PeakBytes(pid_t pid) {
    const std::string status = ReadProc(pid, "status");
    const size_t peak = status.find("VmHWM:");
    // Skips the six characters of the label; stol then passes over the blanks and stops at the
    // unit. The kernel counts in kB, so "VmHWM: 5120 kB" gives 5242880. Without the line the
    // result is -1.
    return peak == std::string::npos ? -1 : std::stol(status.substr(peak + 6)) * 1024;
}

// Lays out a served folder inside a temporary one, with the secret one level above it, where a
// path that climbs or a link that points outwards would reach it.
class MaterialServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        materials_ = folder_.path() / "crosspromo";
        std::filesystem::create_directories(materials_ / "dir");
        std::ofstream(materials_ / "tiles.png") << "picture bytes";
        std::ofstream(folder_.path() / "secret") << "not to be served";
        std::filesystem::create_symlink(folder_.path() / "secret", materials_ / "link.png");
        // A relative link is resolved from the folder that holds it, so this one leads to the same
        // secret as the absolute link above.
        std::filesystem::create_symlink("../secret", materials_ / "relative.png");
    }
    testsupport::TempFolder folder_;
    std::filesystem::path materials_;
};

TEST_F(MaterialServerTest, ServesRegularFilesOfItsFolderOnlyAndToItsOwnHostName) {
    hostapp::MaterialServer server(materials_);
    httplib::Client client("127.0.0.1", server.port());
    struct Case {
        const char* path;
        int status;
    };
    // The last two paths are percent-encoded, so a server that decodes them after checking would
    // see "/../secret" and "/..". The client's own Host header here is the address with the real
    // port, which is accepted.
    for (const Case c : {Case{"/tiles.png", 200}, Case{"/link.png", 404}, Case{"/relative.png", 404}, Case{"/dir", 404},
                         Case{"/missing.png", 404}, Case{"/..%2Fsecret", 404}, Case{"/%2E%2E", 404}}) {
        SCOPED_TRACE(c.path);
        const auto answer = client.Get(c.path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status);
        if (c.status == 200) {
            EXPECT_EQ(answer->body, "picture bytes");
        } else {
            EXPECT_EQ(answer->body.find("not to be served"), std::string::npos);
        }
    }
    // The connection still goes to the right server; just the Host header differs. The bare
    // address and the address with another port get 421, Misdirected Request, as a foreign name
    // does.
    for (const char* host : {"evil.example", "127.0.0.1", "127.0.0.1:1"}) {
        SCOPED_TRACE(host);
        const auto answer = client.Get("/tiles.png", {{"Host", host}});
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 421);
    }
    for (const std::string& host :
         {"localhost:" + std::to_string(server.port()), std::string(hostapp::MaterialServer::kHostName)}) {
        const auto named = client.Get("/tiles.png", {{"Host", host}});
        ASSERT_TRUE(named);
        EXPECT_EQ(named->status, 200) << host;
    }
    // The materials' addresses stay the same from run to run, whatever the port.
    EXPECT_EQ(server.baseUrl(), "http://lanesweep-materials.localhost/");
}

TEST_F(MaterialServerTest, IdleConnectionsDoNotHoldUpARequest) {
    hostapp::MaterialServer server(materials_);
    std::vector<int> idle;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(server.port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // These connections send no byte, so a server that waits on them in turn, or gives each a
    // worker from a small pool, would not get to the real request.
    for (int i = 0; i < 64; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        idle.push_back(fd);
    }
    httplib::Client client("127.0.0.1", server.port());
    // Two seconds turn a held-up request into a failed answer instead of a long wait.
    client.set_connection_timeout(2);
    client.set_read_timeout(2);
    const auto answer = client.Get("/tiles.png");
    // Closed before the assertion, which would leave the test early and keep the descriptors open.
    for (const int fd : idle) close(fd);
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200);
}

TEST_F(MaterialServerTest, LargeFilesAreStreamedNotHeldInMemory) {
    constexpr size_t kBytes = 20 << 20;
    constexpr int kDownloads = 4;
    std::string video(kBytes, '\0');
    // The value gains an extra step about every 43 bytes (42 gives 42, 43 gives 44), so the
    // pattern repeats after 32768 bytes instead of 256 and most lost or shifted pieces show up in
    // the comparison.
    for (size_t i = 0; i < video.size(); ++i) video[i] = static_cast<char>(i * 131 >> 7);
    std::ofstream(materials_ / "big.mp4", std::ios::binary) << video;
    hostapp::MaterialServer server(materials_);
    const long before = PeakBytes(server.pid());
    std::vector<std::future<std::string>> downloads;
    for (int i = 0; i < kDownloads; ++i) {
        downloads.push_back(std::async(std::launch::async, [&] {
            httplib::Client client("127.0.0.1", server.port());
            const auto answer = client.Get("/big.mp4");
            // A failed download becomes an empty string, which can't equal the video.
            return answer && answer->status == 200 ? answer->body : std::string();
        }));
    }
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print 20 MiB of bytes. Waiting for
    // the downloads here also puts the memory reading below after the last of them.
    for (auto& download : downloads) EXPECT_TRUE(download.get() == video);
    // Its peak memory grows well below one copy of the file per download.
    EXPECT_LT(PeakBytes(server.pid()) - before, static_cast<long>(kBytes));
}

TEST_F(MaterialServerTest, StartsWithoutTheGamesOpenFilesOrEnvironment) {
    setenv("LANESWEEP_BONANZA_SECRET", "BS32SECRET", 1);
    const auto journal = folder_.path() / "journal.jsonl";
    const int inherited = open(journal.c_str(), O_WRONLY | O_CREAT, 0644);  // no close-on-exec
    ASSERT_GE(inherited, 0);
    // The variable and the descriptor must both exist at this moment, since a child process would
    // inherit them when it is started. Cleaning them up afterwards affects the test process alone.
    hostapp::MaterialServer server(materials_);
    close(inherited);
    unsetenv("LANESWEEP_BONANZA_SECRET");
    EXPECT_EQ(ReadProc(server.pid(), "environ").find("BS32SECRET"), std::string::npos);
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(server.pid()) + "/fd")) {
        std::error_code error;
        // Entries of the fd folder are links to the open files. With the error code, an entry that
        // can't be read yields an empty path instead of an exception.
        EXPECT_NE(std::filesystem::read_symlink(fd.path(), error), journal) << fd.path();
    }
}

}  // namespace
