// The menu music: how long opening the song with its soundfont takes until it plays, and
// how much memory the player holds while it plays.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "media/Midi.h"
#include "platform/headless.h"

namespace {

const std::string song = std::string(GRUBZ_GAME_DIR) + "/cn.mid";

// SDL's dummy driver stands in for a sound card.
void useDummyOutput() {
    startHeadless(640, 480);
    setHeadlessSoundOutput(true);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Kilobytes of the process's resident memory ("VmRSS") or its peak ("VmHWM").
double memoryKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0;
    while (status >> key) {
        if (key == std::string(field) + ":") {
            status >> kb;
            return kb;
        }
    }
    return 0;
}

void BM_OpenSongUntilPlaying(benchmark::State& state) {
    useDummyOutput();
    for (auto _ : state) {
        auto* music = new MciMidi(nullptr, song.c_str());
        music->Play();
        state.PauseTiming();
        if (music->dwError != 0)
            state.SkipWithError(music->GetErrorString());
        delete music;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSongUntilPlaying)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MemoryWhilePlaying(benchmark::State& state) {
    useDummyOutput();
    for (auto _ : state) {
        const double before = memoryKb("VmRSS");
        MciMidi music(nullptr, song.c_str());
        music.Play();
        // Instruments load as the song selects them; give it a few bars, asking where the
        // song is on every tick as the menu does.
        for (int tick = 0; tick < 60; ++tick) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            DWORD position = 0;
            music.GetPosition(position);
        }
        state.counters["rss_growth_MB"] = (memoryKb("VmRSS") - before) / 1024;
        state.counters["peak_rss_MB"] = memoryKb("VmHWM") / 1024;
    }
}
BENCHMARK(BM_MemoryWhilePlaying)->Unit(benchmark::kMillisecond)->Iterations(1);

// Seconds of processor time the whole process has used so far, all its threads together.
double processSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The share of one core the process uses while the song plays and nothing else happens,
// in each of six stretches of ten seconds from the start: the first ones show what getting
// ready costs, the last ones what playing on costs.
void BM_MusicAloneCpu(benchmark::State& state) {
    useDummyOutput();
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        MciMidi music(nullptr, song.c_str());
        music.Play();
        double used = processSeconds();
        auto since = Clock::now();
        for (int stretch = 1; stretch <= 6; ++stretch) {
            std::this_thread::sleep_for(std::chrono::seconds(10));
            const double now = processSeconds();
            const auto end = Clock::now();
            state.counters["cpu_percent_" + std::to_string(stretch * 10) + "s"] =
                100 * (now - used) / std::chrono::duration<double>(end - since).count();
            used = now;
            since = end;
        }
    }
}
BENCHMARK(BM_MusicAloneCpu)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
