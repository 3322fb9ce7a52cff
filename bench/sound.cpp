// Mixing cost: one full output buffer with one voice, and with every voice of the mixer
// sounding.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "media/waver.h"
#include "platform/headless.h"

namespace {

void BM_StreamSound(benchmark::State& state) {
    startHeadless(640, 480);  // no device: every buffer sent comes back at once
    initSound();
    std::vector<unsigned char> sample(88200);
    for (std::size_t i = 0; i < sample.size(); ++i)
        sample[i] = static_cast<unsigned char>(i * 37);
    const WaveImage wave{sample.data(), static_cast<std::uint32_t>(sample.size())};
    for (int v = 0; v < state.range(0); ++v)
        addSound(wave, 1);
    for (auto _ : state) {
        streamSound();
        benchmark::ClobberMemory();
    }
    for (WaveList& voice : waveList)
        voice.played = 0;
}
BENCHMARK(BM_StreamSound)->Arg(1)->Arg(19)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
