// Waiting in a unit test for something another thread (the sound output, the song's
// rendering) brings about, however slowly a busy machine lets it run.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Whether `condition` came true within a minute, looked at every 5 ms.
inline bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
