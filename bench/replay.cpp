// Playing back a recorded game headless, as --verify does, on the long golden game (made
// by the build, see tests/golden): ticks played a second, against the 20 a second of play.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "gameplay/Game.h"
#include "platform/headless.h"
#include "replay/recording.h"
#include "replay/statehash.h"
#include "shell/verify.h"

namespace {

const char* const LONG_GAME = GRUBZ_GOLDEN_DIR "/long.rec";

void BM_VerifyLongGame(benchmark::State& state) {
    Recording recording;
    if (!loadRecording(LONG_GAME, &recording, nullptr)) {
        state.SkipWithError("no long golden game: build the golden_recordings target first");
        return;
    }
    std::FILE* nowhere = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        benchmark::DoNotOptimize(verifyRecording(LONG_GAME, nullptr, nowhere, nowhere));
    }
    std::fclose(nowhere);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(recording.ticks.size()));
    state.counters["ticks"] = static_cast<double>(recording.ticks.size());
}
BENCHMARK(BM_VerifyLongGame)->Unit(benchmark::kMillisecond);

// The fingerprint a recorded game takes of its state after every tick, on a fresh level 10.
void BM_GameStateHash(benchmark::State& state) {
    startHeadless(640, 480);
    level = 10;
    initGameArea(nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(gameStateHash());
    }
}
BENCHMARK(BM_GameStateHash);

}  // namespace

BENCHMARK_MAIN();
