// Small standard MIDI files written by the tests themselves.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Format 0, 480 ticks per quarter: two quarters at 120 beats per minute (1000 ms), then a
// change to 60 beats per minute and one more quarter (1000 ms): 2000 ms in all.
inline std::vector<unsigned char> twoSecondSong() {
    // Laid out by the file's chunks and events.
    // clang-format off
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
            'M', 'T', 'r', 'k', 0, 0, 0, 38,
            0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 500000 us per quarter
            0x00, 0xC0, 0x00,                          // piano
            0x00, 0x90, 60, 100,
            0x87, 0x40, 0x80, 60, 0,                   // 960 ticks later
            0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,  // 1000000 us per quarter
            0x00, 0x90, 64, 100,
            0x83, 0x60, 64, 0,                         // running status, 480 ticks later
            0x00, 0xFF, 0x2F, 0x00};
    // clang-format on
}

// Format 0 with one note-less track: a tempo, then the end of the track `delta` ticks
// later (delta below 2^28).
inline std::vector<unsigned char> silentSong(std::uint16_t ticksPerQuarter,
                                             std::uint32_t microsPerQuarter, std::uint32_t delta) {
    const auto byte = [](std::uint32_t v) { return static_cast<unsigned char>(v); };
    // clang-format off
    std::vector<unsigned char> track{0x00, 0xFF, 0x51, 0x03,
                                     byte(microsPerQuarter >> 16), byte(microsPerQuarter >> 8),
                                     byte(microsPerQuarter)};
    // clang-format on
    for (int shift = 21; shift > 0; shift -= 7) {
        track.push_back(static_cast<unsigned char>(0x80 | ((delta >> shift) & 0x7F)));
    }
    track.push_back(static_cast<unsigned char>(delta & 0x7F));
    track.insert(track.end(), {0xFF, 0x2F, 0x00});
    // clang-format off
    std::vector<unsigned char> song{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1,
                                    byte(ticksPerQuarter >> 8), byte(ticksPerQuarter),
                                    'M', 'T', 'r', 'k', 0, 0, 0, byte(track.size())};
    // clang-format on
    // Grown and then filled: an insert here makes the optimising compiler warn of a copy out
    // of bounds that cannot happen.
    song.resize(song.size() + track.size());
    std::copy(track.begin(), track.end(), song.end() - static_cast<std::ptrdiff_t>(track.size()));
    return song;
}

// Written under a name of this process's own, since tests run side by side.
inline std::string writeTempFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::string path =
        (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name))
            .string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}
