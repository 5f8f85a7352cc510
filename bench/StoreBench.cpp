// Cost of the end-of-frame store commit: a frame that changed many keys at once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/KeyValueStore.h"

namespace {

void BM_StoreCommit(benchmark::State& state) {
    // The process id in the name keeps two runs at once apart, and removing the folder first
    // clears what an earlier run with the same id left.
    const auto folder =
        std::filesystem::temp_directory_path() / ("lanesweep-store-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const int changedKeys = static_cast<int>(state.range(0));
    std::vector<std::string> keys;
    for (int i = 0; i < changedKeys; ++i) keys.push_back("key_" + std::to_string(i));
    {
        // The enclosing block destroys the store before the folder with its database is removed.
        engine::KeyValueStore store(folder / "prefs.sqlite");
        int32_t frame = 0;
        for (auto _ : state) {
            // Writing the values is left out of the timing, so only Commit is measured.
            state.PauseTiming();
            // Raising the frame first gives every key a new value in each iteration: key_0 holds 1
            // then 2, key_1 1.5 then 2, key_2 "1;2;" then "2;2;".
            ++frame;
            for (int i = 0; i < changedKeys; ++i) {
                switch (i % 3) {
                    case 0:
                        store.SetInt(keys[i], frame + i);
                        break;
                    case 1:
                        store.SetFloat(keys[i], static_cast<float>(frame) * 0.5f + i);
                        break;
                    default:
                        store.SetString(keys[i], std::to_string(frame) + ";" + std::to_string(i) + ";");
                        break;
                }
            }
            state.ResumeTiming();
            store.Commit();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StoreCommit)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
