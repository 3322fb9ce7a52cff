// A mixer set up in test mode: no output device, so every buffer sent counts as played at
// once, and the buffers (whdr) can be read right after each streamSound.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "media/waver.h"
#include "platform/headless.h"

// Sample bytes owned by a test, handed to addSound as a WaveImage.
class Sample {
public:
    explicit Sample(const std::vector<std::int16_t>& values) {
        for (std::int16_t v : values) {
            bytes.push_back(static_cast<unsigned char>(v & 0xFF));
            bytes.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
        }
    }
    static Sample constant(std::int16_t value, int count) {
        return Sample(std::vector<std::int16_t>(count, value));
    }
    WaveImage image() { return WaveImage{bytes.data(), static_cast<std::uint32_t>(bytes.size())}; }
    std::int16_t at(std::size_t byteOffset) const {
        return static_cast<std::int16_t>(bytes[byteOffset] | (bytes[byteOffset + 1] << 8));
    }

private:
    std::vector<unsigned char> bytes;
};

// Output sample k of buffer b.
inline std::int16_t outputSample(int b, int k) {
    const auto* p = reinterpret_cast<const unsigned char*>(whdr[b].lpData);
    return static_cast<std::int16_t>(p[2 * k] | (p[2 * k + 1] << 8));
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        startHeadless(640, 480);
        // No sample files here: every waveImage entry stays empty.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        initSound();
    }
    void TearDown() override {
        for (WaveList& voice : waveList)
            voice.played = 0;  // the samples belong to the test
        if (hwo1)
            waveOutClose(hwo1);
        hwo1 = nullptr;
        std::filesystem::current_path(previous);
    }

    std::filesystem::path previous;
};
