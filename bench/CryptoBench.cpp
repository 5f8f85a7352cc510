// Throughput of the digests used on downloaded files and signed requests.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/crypto/HmacSha256.h"
#include "platform/crypto/Md5.h"

namespace {

constexpr size_t kOneMiB = 1 << 20;

// Filled once, on the first call; the benchmarks call it before their loops, so the filling is not
// timed.
const std::vector<uint8_t>& OneMiB() {
    static const std::vector<uint8_t> data = [] {
        std::vector<uint8_t> bytes(kOneMiB);
        // The cast keeps the low byte: i = 0, 1, 2 give 7, 138 and 13 (269 - 256).
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 131 + 7);
        return bytes;
    }();
    return data;
}

void BM_Md5_1MiB(benchmark::State& state) {
    const auto& data = OneMiB();
    // Without DoNotOptimize the unused digest could let the compiler drop the hashing.
    for (auto _ : state) benchmark::DoNotOptimize(crypto::Md5::Hash(data));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Md5_1MiB);

void BM_HmacSha256_1MiB(benchmark::State& state) {
    const auto& data = OneMiB();
    // At 32 bytes the key is shorter than SHA-256's 64-byte block, so HMAC pads it rather than
    // hashing it first.
    const std::vector<uint8_t> key(32, 0x5a);
    for (auto _ : state) benchmark::DoNotOptimize(crypto::HmacSha256::Mac(key, data));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_HmacSha256_1MiB);

}  // namespace
