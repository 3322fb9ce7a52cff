// The sound mixer. Voices are mixed a whole buffer at a time whenever the output has
// handed a buffer back; positions advance only with the mixing, so sounds pause rather
// than skip while nobody polls.
#include "media/waver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/wave_file.h"
#include "storage/gamefiles.h"

WaveImage waveImage[11];
WaveList waveList[20];
std::uint32_t soundId = 0;
WAVEHDR whdr[3];
int whdrNum = 0;
HWAVEOUT hwo1 = nullptr;

namespace {

constexpr int VOICES = 19;  // entry 19 of waveList is never given out
constexpr int BUFFER_SAMPLES = WAVE_BUFFER_BYTES / 2;
constexpr std::uint32_t SAMPLE_NOT_LOADED = 9999;
constexpr std::uint32_t ALL_VOICES_BUSY = 0;
// Far above any sound effect of the game (a minute of sound is 2.6 MB): a sample file that
// asks for more is not one.
constexpr std::uint32_t SAMPLE_BYTES_AT_MOST = 16u << 20;

bool held = false;  // paused: nothing is mixed
char bufferData[3][WAVE_BUFFER_BYTES];
std::int32_t mixSum[BUFFER_SAMPLES];

std::int32_t sampleAt(const unsigned char* bytes, std::uint32_t offset) {
    return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

std::uint32_t loopBytes(const WaveList& voice) {
    return static_cast<std::uint32_t>(voice.endPos - voice.startPos) & ~1u;
}

// Adds one voice's next buffer to mixSum; a voice that runs out is freed, a looping one
// runs on from its start.
void mixVoice(WaveList& voice) {
    const std::uint32_t L = loopBytes(voice);
    std::uint32_t offset = static_cast<std::uint32_t>(voice.currentPos - voice.startPos);
    int k = 0;
    while (k < BUFFER_SAMPLES) {
        if (offset >= L) {
            if (!voice.loop || L == 0) {
                voice.played = 0;
                return;
            }
            offset %= L;
        }
        const int run = std::min<int>(BUFFER_SAMPLES - k, static_cast<int>((L - offset) / 2));
        const unsigned char* from = voice.startPos + offset;
        std::int32_t* to = mixSum + k;
        for (int i = 0; i < run; ++i)
            to[i] += sampleAt(from, 2 * static_cast<std::uint32_t>(i));
        k += run;
        offset += 2 * static_cast<std::uint32_t>(run);
    }
}

// Moves a sounding voice on by one buffer. A finished one-shot stays parked at its end,
// where the next mix frees it.
void advanceVoice(WaveList& voice) {
    const std::uint32_t L = loopBytes(voice);
    const std::uint32_t len = static_cast<std::uint32_t>(voice.endPos - voice.startPos);
    std::uint32_t offset =
        static_cast<std::uint32_t>(voice.currentPos - voice.startPos) + WAVE_BUFFER_BYTES;
    if (voice.loop && L != 0 && offset >= L)
        offset %= L;
    voice.currentPos = voice.startPos + std::min(offset, len);
}

void freeWave(WaveImage& wI) {
    std::free(wI.data);
    wI.data = nullptr;
    wI.len = 0;
}

}  // namespace

int loadWave(const char* file, WaveImage* wI) {
    wI->len = 0;
    wI->data = nullptr;
    std::vector<unsigned char> samples;
    std::string why;
    if (!readWaveSamples(file, SAMPLE_BYTES_AT_MOST, &samples, &why)) {
        // A missing file leaves its sound out without a word, as it always did.
        if (!why.empty())
            std::fprintf(stderr, "GrubzMites: sound %s is left out: %s\n", file, why.c_str());
        return 0;
    }
    if (samples.empty())
        return 0;
    wI->data = static_cast<unsigned char*>(std::malloc(samples.size()));
    if (wI->data) {
        std::memcpy(wI->data, samples.data(), samples.size());
        wI->len = static_cast<std::uint32_t>(samples.size());
    }
    return 0;
}

int loadWaves() {
    for (int i = 0; i < SAMPLE_FILES; ++i) {
        freeWave(waveImage[i]);
        loadWave(dataFile(sampleFile(i)).c_str(), &waveImage[i]);
    }
    return 0;
}

int initSound() {
    whdrNum = 0;
    for (int i = 0; i < 3; ++i) {
        std::memset(bufferData[i], 0, WAVE_BUFFER_BYTES);
        whdr[i].lpData = bufferData[i];
        whdr[i].dwBufferLength = WAVE_BUFFER_BYTES;
        whdr[i].dwLoops = 0;
        whdr[i].dwFlags = WHDR_DONE;  // the first three calls of streamSound may fill them at once
    }
    loadWaves();
    for (WaveList& voice : waveList)
        voice.played = 0;
    const WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
    waveOutOpen(&hwo1, WAVE_MAPPER, &format, 0, 0, 0);
    soundId = 0;
    return 0;
}

std::uint32_t addSound(WaveImage wI, int loop) {
    if (wI.len == 0)
        return SAMPLE_NOT_LOADED;
    for (std::uint32_t i = 0; i < VOICES; ++i) {
        WaveList& voice = waveList[i];
        if (voice.played)
            continue;
        voice.currentPos = voice.startPos = wI.data;
        voice.endPos = wI.data + wI.len;
        voice.played = 1;
        voice.loop = loop;
        voice.soundId = soundId;
        const std::uint32_t id = ((soundId & 0xFFFF) << 16) | i;
        ++soundId;
        return id;
    }
    return ALL_VOICES_BUSY;
}

int killSound(std::uint32_t sId) {
    const std::uint32_t index = sId & 0xFFFF;
    if (index >= 20)
        return 0;
    if ((waveList[index].soundId & 0xFFFF) == (sId >> 16))
        waveList[index].played = 0;
    return 0;
}

int pauseSound() {
    for (WaveList& voice : waveList) {
        if (!voice.loop)
            voice.played = 0;
    }
    waveOutReset(hwo1);
    held = true;
    return 0;
}

int resumeSound() {
    held = false;
    return 0;
}

int streamSound() {
    WAVEHDR& header = whdr[whdrNum];
    if (held || !(header.dwFlags.load() & WHDR_DONE))
        return 0;
    waveOutUnprepareHeader(hwo1, &header, 32);
    // While nothing sounds nothing is sent, and a buffer is mixed whole before it is: mixing
    // silence into it, poll after poll, would change nothing anybody hears.
    if (std::none_of(waveList, waveList + VOICES, [](const WaveList& v) { return v.played != 0; }))
        return 0;
    std::fill(std::begin(mixSum), std::end(mixSum), 0);
    for (int i = 0; i < VOICES; ++i) {
        if (waveList[i].played)
            mixVoice(waveList[i]);
    }
    auto* out = reinterpret_cast<unsigned char*>(header.lpData);
    for (int k = 0; k < BUFFER_SAMPLES; ++k) {
        const std::int32_t level = std::clamp(mixSum[k] / 6, -15000, 15000);
        out[2 * k] = static_cast<unsigned char>(level & 0xFF);
        out[2 * k + 1] = static_cast<unsigned char>((level >> 8) & 0xFF);
    }
    for (int i = 0; i < VOICES; ++i) {
        if (waveList[i].played)
            advanceVoice(waveList[i]);
    }
    header.dwFlags = 0;
    header.dwBufferLength = WAVE_BUFFER_BYTES;
    header.dwLoops = 0;
    waveOutPrepareHeader(hwo1, &header, 32);
    waveOutWrite(hwo1, &header, 32);
    whdrNum = (whdrNum + 1) % 3;
    return 0;
}
