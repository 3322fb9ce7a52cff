// How loud the menu song and the sound effects come out of the sound output, recorded
// through SDL's disk audio driver, in decibels of full scale: the song's loud passages (its
// loudest second, the 90th percentile of its seconds and of its tenths of a second) and its
// peak, and each effect's level over the time it sounds and in its loudest tenth of a
// second. The song plays in real time, so this takes its length.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "media/Midi.h"
#include "media/waver.h"
#include "platform/headless.h"
#include "platform/wave_out.h"

namespace {

const std::string gameDir = GRUBZ_GAME_DIR;
constexpr int RATE = 22050;

std::filesystem::path recordingFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("grubz_levels_" + name + "_" + std::to_string(::getpid()) + ".raw");
}

// Sound output from here on goes into `file`.
void recordInto(const std::filesystem::path& file) {
    startHeadless(640, 480);
    setHeadlessSoundOutput(true);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
}

std::vector<std::int16_t> readRecording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(file);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return samples;
}

double decibels(double level) { return 20 * std::log10(std::max(level, 1e-9) / 32768.0); }

double rms(std::vector<std::int16_t>::const_iterator first,
           std::vector<std::int16_t>::const_iterator last) {
    double sum = 0;
    for (auto i = first; i != last; ++i) {
        sum += static_cast<double>(*i) * *i;
    }
    return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0;
}

int peakOf(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t v : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    return peak;
}

// The samples from the first to the last one that is not near silence.
std::vector<std::int16_t> sounding(const std::vector<std::int16_t>& samples) {
    const auto loud = [](std::int16_t v) { return std::abs(static_cast<int>(v)) > 30; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    return first < last ? std::vector<std::int16_t>(first, last) : std::vector<std::int16_t>();
}

// The levels of the windows of `window` samples one after another, softest first.
std::vector<double> windowLevels(const std::vector<std::int16_t>& samples, std::size_t window) {
    std::vector<double> levels;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        levels.push_back(rms(samples.begin() + static_cast<long>(at),
                             samples.begin() + static_cast<long>(at + window)));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

double loudest(const std::vector<double>& levels) {
    return levels.empty() ? -180 : decibels(levels.back());
}

double tenthLoudest(const std::vector<double>& levels) {
    return levels.empty() ? -180 : decibels(levels[levels.size() * 9 / 10]);
}

void BM_SongLevel(benchmark::State& state) {
    for (auto _ : state) {
        const auto file = recordingFile("song");
        recordInto(file);
        {
            MciMidi music(nullptr, (gameDir + "/cn.mid").c_str());
            if (music.Play() != 0) {
                state.SkipWithError(music.GetErrorString());
                return;
            }
            DWORD done = 0;
            while (music.IsDone(done) == 0 && done == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }  // closing the music closes the output, which completes the file
        const std::vector<std::int16_t> song = sounding(readRecording(file));
        const std::vector<double> seconds = windowLevels(song, RATE);
        const std::vector<double> tenths = windowLevels(song, RATE / 10);
        state.counters["seconds"] = static_cast<double>(song.size()) / RATE;
        state.counters["rms_dB"] = decibels(rms(song.begin(), song.end()));
        state.counters["loudest_second_dB"] = loudest(seconds);
        state.counters["p90_second_dB"] = tenthLoudest(seconds);
        state.counters["p90_tenth_dB"] = tenthLoudest(tenths);
        state.counters["peak_dBFS"] = decibels(peakOf(song));
    }
}
BENCHMARK(BM_SongLevel)->Unit(benchmark::kSecond)->Iterations(1);

bool allBuffersPlayed() {
    return std::all_of(std::begin(whdr), std::end(whdr),
                       [](const WAVEHDR& h) { return (h.dwFlags.load() & WHDR_DONE) != 0; });
}

// Each effect alone, mixed by the game's mixer as in play, over the time it sounds.
void BM_EffectLevels(benchmark::State& state) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(gameDir);
    for (auto _ : state) {
        for (int effect = 0; effect < 11; ++effect) {
            const auto file = recordingFile("effect" + std::to_string(effect));
            recordInto(file);
            initSound();
            addSound(waveImage[effect], 0);
            while (waveList[0].played || !allBuffersPlayed()) {
                streamSound();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            waveOutClose(hwo1);
            hwo1 = nullptr;
            const std::vector<std::int16_t> played = sounding(readRecording(file));
            const std::string name = "effect" + std::to_string(effect);
            state.counters[name + "_rms_dB"] = decibels(rms(played.begin(), played.end()));
            state.counters[name + "_loudest_tenth_dB"] = loudest(windowLevels(played, RATE / 10));
        }
    }
    std::filesystem::current_path(previous);
}
BENCHMARK(BM_EffectLevels)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
