// Ring log file throughput against spdlog: one million 100-byte lines into a 4 MiB ring,
// into spdlog's rotating sink of the same 4 MiB (no older files kept: the same shape, a
// bounded file written over), and into spdlog's growing plain file (100 MB: its cost is
// mostly the file's growth, not the logger). Each iteration starts from a new file.
#include <benchmark/benchmark.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "BenchFolder.h"
#include "foundation/RecyclerFile.h"
#include "platform/engine/Application.h"

namespace {

constexpr int kLines = 1000000;
constexpr std::size_t kLineBytes = 100;
// The lines come to 100,000,000 bytes, nearly 24 times this size, so the cost of wrapping round is
// part of the result.
constexpr int64_t kRingBytes = 4 * 1024 * 1024;

// A scratch data folder for one benchmark, removed afterwards.
struct ScratchFolder {
    ScratchFolder() { engine::Application::SetPersistentDataPath(folder.path()); }
    benchsupport::BenchFolder folder;
    const std::filesystem::path& path = folder.path();
};

const std::vector<std::string>& Lines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> made;
        made.reserve(kLines);
        for (int i = 0; i < kLines; ++i) {
            std::string line =
                fmt::format("{:07} GameManager.StageCompleted level {} gate {} props {}", i, i % 500, i % 3, i % 97);
            line.resize(kLineBytes, '.');
            made.push_back(std::move(line));
        }
        return made;
    }();
    return lines;
}

void ReportThroughput(benchmark::State& state) {
    // iterations() is 64 bits wide and comes first, so the products do not overflow int. Line ends
    // are not counted, for either side.
    state.SetItemsProcessed(state.iterations() * kLines);
    state.SetBytesProcessed(state.iterations() * kLines * static_cast<int64_t>(kLineBytes));
}

void BM_RecyclerFileWrite(benchmark::State& state) {
    ScratchFolder folder;
    const auto& lines = Lines();
    for (auto _ : state) {
        // Removing the old file and opening the new one stay off the clock; the writes and the
        // Close are on it.
        state.PauseTiming();
        RecyclerFile::DeleteFile("bench.log");
        auto file = RecyclerFile::GetFile("bench.log", kRingBytes);
        state.ResumeTiming();
        for (const auto& line : lines) file->Write(line);
        file->Close();
    }
    ReportThroughput(state);
}
// Rates use wall-clock time, since CPU time would leave out waiting for the disk.
BENCHMARK(BM_RecyclerFileWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SpdlogFileWrite(benchmark::State& state) {
    ScratchFolder folder;
    const auto& lines = Lines();
    const std::string path = (folder.path / "spdlog.log").string();
    for (auto _ : state) {
        state.PauseTiming();
        // The true truncates the file, so each iteration starts empty; the _st sink takes no lock.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(path, true);
        spdlog::logger logger("bench", sink);
        logger.set_pattern("%v");  // the same bytes as the ring: the line and a line end
        state.ResumeTiming();
        for (const auto& line : lines) logger.info(line);
        // Flushed while the clock runs, so lines still in the stdio buffer are paid for too.
        logger.flush();
    }
    ReportThroughput(state);
}
BENCHMARK(BM_SpdlogFileWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SpdlogRotatingFileWrite(benchmark::State& state) {
    ScratchFolder folder;
    const auto& lines = Lines();
    const std::string path = (folder.path / "spdlog.log").string();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(path, kRingBytes, 0);
        spdlog::logger logger("bench", sink);
        logger.set_pattern("%v");
        state.ResumeTiming();
        for (const auto& line : lines) logger.info(line);
        logger.flush();
    }
    ReportThroughput(state);
}
BENCHMARK(BM_SpdlogRotatingFileWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
