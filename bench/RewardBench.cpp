// Cost of drawing one treasure-box grid over the shipped reward tables, as a new
// player's first day has them (every grid row with its grants left).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "economy/BonanzaHelper.h"
#include "economy/DataMgr.h"
#include "economy/PropCtrl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"

namespace {

void BM_RewardGrid(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("lanesweep-reward-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
        engine::Engine engine;
        engine.SetStore(std::make_unique<engine::KeyValueStore>(folder / "store.sqlite"));
        DataMgr::Init();
        PropCtrl::InitData();
        engine::Prefs::SetInt(BonanzaHelper::kFirstRewardKey, 0);  // past the fixed first grid
        engine::Random::InitState(1);
        size_t ids = 0;
        for (auto _ : state) {
            const auto grid = BonanzaHelper::GetUnPackRewardList();
            ids += grid.size();
            benchmark::DoNotOptimize(grid.data());
        }
        state.counters["ids"] = benchmark::Counter(static_cast<double>(ids), benchmark::Counter::kAvgIterations);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RewardGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
