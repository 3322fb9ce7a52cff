// The shared sound output on SDL: one audio device whose callback plays the queued effect
// buffers in order and adds the music on top.
#include "platform/internal/audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/internal/devices.h"
#include "platform/wave_out.h"

namespace {

constexpr int QUEUE_CAPACITY = 16;
// 1024 samples are about 46 ms: short enough that the three effect buffers of the mixer
// (70 ms each, kept queued) stay the main latency, and long enough that the sound thread
// wakes only about 22 times a second, about as often as the game ticks.
constexpr Uint16 DEVICE_BUFFER_SAMPLES = 1024;

std::mutex lock;  // guards everything below against the audio thread
SDL_AudioDeviceID device = 0;
int users = 0;
WAVEHDR* queue[QUEUE_CAPACITY];
int queueHead = 0;
int queueCount = 0;
DWORD headOffset = 0;  // samples of the head buffer already played
AudioRenderer musicRender = nullptr;
void* musicContext = nullptr;

void markDone(WAVEHDR* header) {
    header->dwFlags.fetch_and(~WHDR_INQUEUE);
    header->dwFlags.fetch_or(WHDR_DONE);
}

void popHead() {
    markDone(queue[queueHead]);
    queueHead = (queueHead + 1) % QUEUE_CAPACITY;
    --queueCount;
    headOffset = 0;
}

// Copies queued effect samples into `out` (silence where the queue runs dry).
void playEffects(std::int16_t* out, int frames) {
    int filled = 0;
    while (filled < frames && queueCount > 0) {
        WAVEHDR* header = queue[queueHead];
        const DWORD samples = header->dwBufferLength / 2;
        const int take = static_cast<int>(
            std::min<DWORD>(samples - headOffset, static_cast<DWORD>(frames - filled)));
        std::memcpy(out + filled, header->lpData + headOffset * 2,
                    static_cast<std::size_t>(take) * 2);
        filled += take;
        headOffset += static_cast<DWORD>(take);
        if (headOffset >= samples)
            popHead();
    }
    std::fill(out + filled, out + frames, std::int16_t{0});
}

void SDLCALL fillDevice(void*, Uint8* stream, int len) {
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    const int frames = len / 2;
    std::lock_guard<std::mutex> guard(lock);
    playEffects(out, frames);
    if (musicRender)
        musicRender(musicContext, out, frames);
}

bool openDevice() {
    if (!devices().soundOutput())
        return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec want{};
    want.freq = AUDIO_SAMPLE_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = DEVICE_BUFFER_SAMPLES;
    want.callback = fillDevice;
    // No allowed changes: SDL converts to whatever the hardware takes, so the callback
    // always produces exactly this format.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

}  // namespace

bool audioOutputAcquire() {
    std::unique_lock<std::mutex> guard(lock);
    if (users == 0) {
        // Opening starts the audio thread, whose callback takes the lock.
        guard.unlock();
        const bool opened = openDevice();
        guard.lock();
        if (!opened)
            return false;
    }
    ++users;
    return true;
}

void audioOutputRelease() {
    SDL_AudioDeviceID closing = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (users == 0 || --users > 0)
            return;
        closing = device;
        device = 0;
    }
    // Waits for the callback to finish, so it must run without the lock.
    SDL_CloseAudioDevice(closing);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::lock_guard<std::mutex> guard(lock);
    while (queueCount > 0)
        popHead();
}

bool audioQueueBuffer(WAVEHDR* header) {
    std::lock_guard<std::mutex> guard(lock);
    if (queueCount == QUEUE_CAPACITY)
        return false;
    header->dwFlags.fetch_and(~WHDR_DONE);
    header->dwFlags.fetch_or(WHDR_INQUEUE);
    queue[(queueHead + queueCount) % QUEUE_CAPACITY] = header;
    ++queueCount;
    return true;
}

void audioDropBuffers() {
    std::lock_guard<std::mutex> guard(lock);
    while (queueCount > 0)
        popHead();
}

void audioSetMusic(AudioRenderer render, void* context) {
    std::lock_guard<std::mutex> guard(lock);
    musicRender = render;
    musicContext = context;
}
