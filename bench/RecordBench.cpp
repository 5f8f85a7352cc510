// Record files against an SQLite table holding the same records, one record save,
// and the chroma pack against libyuv's full-range RGB to 4:2:0 conversion.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <memory_resource>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "BenchFolder.h"
#include "platform/engine/Application.h"
#include "storage/ChromaPack.h"
#include "storage/ChromaPackRows.h"
#include "storage/RecordFile.h"
#include "support/ScoreRecord.h"

#ifdef LANESWEEP_HAVE_LIBYUV
#include <libyuv.h>
#endif

namespace {

constexpr int RECORD_COUNT = 100000;
constexpr int IMAGE_SIDE = 1024;

using BenchRecord = testsupport::ScoreRecord;

struct Row {
    int32_t id = 0, points = 0;
    float ratio = 0;
};

// A data folder with the record file "bench" and the SQLite file "bench.db", both
// holding RECORD_COUNT records; made once per run and removed when the program ends.
const std::filesystem::path& BenchFolder() {
    static const benchsupport::BenchFolder scratch;
    static const std::filesystem::path folder = [] {
        const std::filesystem::path path = scratch.path();
        engine::Application::SetPersistentDataPath(path);
        {
            auto file = storage::RecordFile<BenchRecord>::GetFile("bench");
            std::vector<std::shared_ptr<BenchRecord>> records;
            for (int id = 0; id < RECORD_COUNT; ++id) {
                auto record = file->GetRecord(id);
                record->points = id * 3;
                record->ratio = static_cast<float>(id) * 0.5f;
                records.push_back(record);
            }
            file->SaveRecord(std::span<const std::shared_ptr<BenchRecord>>(records));
            file->CloseFile(false);
        }
        sqlite3* db = nullptr;
        sqlite3_open((path / "bench.db").c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE records (id INTEGER PRIMARY KEY, points INTEGER, ratio REAL); BEGIN;", nullptr,
                     nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO records VALUES (?, ?, ?)", -1, &insert, nullptr);
        for (int id = 0; id < RECORD_COUNT; ++id) {
            sqlite3_bind_int(insert, 1, id);
            sqlite3_bind_int(insert, 2, id * 3);
            sqlite3_bind_double(insert, 3, id * 0.5);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return path;
    }();
    engine::Application::SetPersistentDataPath(folder);
    return folder;
}

void BM_RecordFileOpen_100k(benchmark::State& state) {
    BenchFolder();
    for (auto _ : state) {
        auto file = storage::RecordFile<BenchRecord>::GetFile("bench");
        benchmark::DoNotOptimize(file->GetAllRecords().size());
        file->CloseFile(false);
    }
}
BENCHMARK(BM_RecordFileOpen_100k)->Unit(benchmark::kMillisecond);

// The same records into the same in-memory structure as the record file builds at
// opening: the records in one allocation, shared pointers into it in a list, and an
// index from id to place whose entries come from one arena.
void BM_SqliteReadAll_100k(benchmark::State& state) {
    const auto folder = BenchFolder();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2((folder / "bench.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        // The ids are 0 to N-1, so the last one (the end of the rowid tree, not a scan of
        // the table) gives the count, as the record file's header gives its own.
        sqlite3_stmt* last = nullptr;
        sqlite3_prepare_v2(db, "SELECT max(id) FROM records", -1, &last, nullptr);
        const size_t rows =
            sqlite3_step(last) == SQLITE_ROW ? static_cast<size_t>(sqlite3_column_int64(last, 0) + 1) : 0;
        sqlite3_finalize(last);
        const std::shared_ptr<BenchRecord[]> block = std::make_shared<BenchRecord[]>(rows);
        std::vector<std::shared_ptr<BenchRecord>> list;
        list.reserve(rows);
        std::pmr::monotonic_buffer_resource indexMemory;
        std::pmr::unordered_map<int32_t, uint32_t> index{&indexMemory};
        index.reserve(rows);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT id, points, ratio FROM records", -1, &select, nullptr);
        while (list.size() < rows && sqlite3_step(select) == SQLITE_ROW) {
            std::shared_ptr<BenchRecord> record(block, &block[list.size()]);
            record->SetIntId(sqlite3_column_int(select, 0));
            record->points = sqlite3_column_int(select, 1);
            record->ratio = static_cast<float>(sqlite3_column_double(select, 2));
            index.try_emplace(record->GetIntId(), static_cast<uint32_t>(list.size()));
            list.push_back(std::move(record));
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(BM_SqliteReadAll_100k)->Unit(benchmark::kMillisecond);

void BM_RecordFileSaveOne(benchmark::State& state) {
    BenchFolder();
    auto file = storage::RecordFile<BenchRecord>::GetFile("bench");
    int32_t id = 0;
    for (auto _ : state) {
        auto record = file->GetRecord(id);
        ++record->points;
        file->SaveRecord(record);
        id = (id + 7919) % RECORD_COUNT;
    }
    file->CloseFile(false);
}
BENCHMARK(BM_RecordFileSaveOne)->Unit(benchmark::kMicrosecond);

std::string AllowedProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int count = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
    return std::to_string(count) + " cpus allowed";
}

std::vector<uint8_t> RandomImage() {
    std::vector<uint8_t> rgb(static_cast<size_t>(IMAGE_SIDE) * IMAGE_SIDE * 3);
    std::mt19937 random(11);
    for (auto& byte : rgb) byte = static_cast<uint8_t>(random());
    return rgb;
}

// From handing the pixels over (moved, as a loader does) to both planes being ready,
// the worker thread's start included.
void BM_ChromaPack_1024(benchmark::State& state) {
    const std::vector<uint8_t> rgb = RandomImage();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<uint8_t> pixels = rgb;
        state.ResumeTiming();
        storage::ChromaPack pack(IMAGE_SIDE, IMAGE_SIDE, std::move(pixels));
        // The wait leaves the processor to the worker, as the game's once-a-frame poll
        // does: a busy wait on the worker's core would measure the scheduler's time slice.
        while (pack.keepWaiting()) std::this_thread::yield();
        benchmark::DoNotOptimize(pack.lumaPlane().data());
    }
    state.SetItemsProcessed(state.iterations() * IMAGE_SIDE * IMAGE_SIDE);
    // The worker's start and hand-over cost more the more processors the scheduler may
    // spread over: the label says how many this run was allowed.
    state.SetLabel(AllowedProcessors());
}
BENCHMARK(BM_ChromaPack_1024)->Unit(benchmark::kMillisecond);

// The arithmetic alone, on the calling thread, with the kernels this processor runs.
void BM_ChromaPackRows_1024(benchmark::State& state) {
    const std::vector<uint8_t> rgb = RandomImage();
    std::vector<uint8_t> luma(static_cast<size_t>(IMAGE_SIDE) * IMAGE_SIDE), chroma(luma.size() / 2);
    for (auto _ : state) {
        storage::ChromaPackRows::Pack(rgb.data(), IMAGE_SIDE, IMAGE_SIDE, luma.data(), chroma.data(),
                                      storage::ChromaPackRows::Best());
        benchmark::DoNotOptimize(luma.data());
    }
    state.SetItemsProcessed(state.iterations() * IMAGE_SIDE * IMAGE_SIDE);
}
BENCHMARK(BM_ChromaPackRows_1024)->Unit(benchmark::kMillisecond);

#ifdef LANESWEEP_HAVE_LIBYUV
void BM_LibyuvRGB24ToJ420_1024(benchmark::State& state) {
    const std::vector<uint8_t> rgb = RandomImage();
    std::vector<uint8_t> y(static_cast<size_t>(IMAGE_SIDE) * IMAGE_SIDE);
    std::vector<uint8_t> u(y.size() / 4), v(y.size() / 4);
    for (auto _ : state) {
        libyuv::RGB24ToJ420(rgb.data(), IMAGE_SIDE * 3, y.data(), IMAGE_SIDE, u.data(), IMAGE_SIDE / 2, v.data(),
                            IMAGE_SIDE / 2, IMAGE_SIDE, IMAGE_SIDE);
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * IMAGE_SIDE * IMAGE_SIDE);
}
BENCHMARK(BM_LibyuvRGB24ToJ420_1024)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
