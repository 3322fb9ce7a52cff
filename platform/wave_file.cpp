#include "platform/wave_file.h"

#include <SDL.h>

#include <cstdint>

#include "platform/data_file.h"
#include "platform/internal/audio_output.h"

namespace {

// A file far beyond any sound effect is refused before it is read: its samples could not
// be fewer than its bytes less a header, and a header is never this large.
constexpr std::size_t LARGEST_HEADER = 1 << 20;

std::uint32_t get32(const std::vector<unsigned char>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

void put32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
    }
}

// SDL's reader takes a chunk's memory at the length its header declares: every length that
// reaches beyond the end of the file is cut back to what the file holds, so that a damaged
// or hostile header cannot make it take more than the file's size. A file cut short thus
// still plays what it holds.
void holdChunksToTheFile(std::vector<unsigned char>& file) {
    constexpr std::size_t HEADER = 8;
    if (file.size() < 12) {
        return;
    }
    if (get32(file, 4) > file.size() - HEADER) {
        put32(file, 4, static_cast<std::uint32_t>(file.size() - HEADER));
    }
    for (std::size_t at = 12; file.size() - at >= HEADER;) {
        const std::size_t room = file.size() - at - HEADER;
        std::size_t length = get32(file, at + 4);
        if (length > room) {
            length = room;
            put32(file, at + 4, static_cast<std::uint32_t>(length));
        }
        // Chunks begin on even offsets.
        at += HEADER + length + (length & 1);
        if (at > file.size()) {
            break;
        }
    }
}

std::string tooMany(double bytes, std::size_t mostBytes) {
    return "its " + std::to_string(static_cast<unsigned long long>(bytes)) +
           " bytes of samples are more than " + std::to_string(mostBytes);
}

}  // namespace

bool readWaveSamples(const char* path, std::size_t mostBytes, std::vector<unsigned char>* samples,
                     std::string* why) {
    samples->clear();
    std::vector<unsigned char> file;
    if (!readDataFile(path, mostBytes + LARGEST_HEADER, &file, why)) {
        return false;
    }
    holdChunksToTheFile(file);
    SDL_AudioSpec spec{};
    Uint8* sound = nullptr;
    Uint32 soundBytes = 0;
    SDL_RWops* in = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (in == nullptr || SDL_LoadWAV_RW(in, 1, &spec, &sound, &soundBytes) == nullptr) {
        return failReading(
            why, std::string("it is no WAVE file this game can play (") + SDL_GetError() + ")");
    }
    SDL_AudioCVT convert{};
    const int needed = SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq,
                                         AUDIO_S16LSB, 1, AUDIO_SAMPLE_RATE);
    bool read = false;
    if (needed < 0) {
        failReading(why, std::string("its sound cannot be converted (") + SDL_GetError() + ")");
    } else if (needed == 0) {
        read = soundBytes <= mostBytes || failReading(why, tooMany(soundBytes, mostBytes));
        if (read) {
            samples->assign(sound, sound + soundBytes);
        }
    } else if (soundBytes * convert.len_ratio > static_cast<double>(mostBytes)) {
        failReading(why, tooMany(soundBytes * convert.len_ratio, mostBytes));
    } else {
        std::vector<Uint8> work(static_cast<std::size_t>(soundBytes) *
                                static_cast<std::size_t>(convert.len_mult));
        SDL_memcpy(work.data(), sound, soundBytes);
        convert.buf = work.data();
        convert.len = static_cast<int>(soundBytes);
        read =
            SDL_ConvertAudio(&convert) == 0 ||
            failReading(why, std::string("its sound cannot be converted (") + SDL_GetError() + ")");
        if (read) {
            samples->assign(work.data(), work.data() + convert.len_cvt);
        }
    }
    SDL_FreeWAV(sound);
    // Whole samples only: a stray last byte is no sound.
    samples->resize(samples->size() & ~std::size_t{1});
    return read;
}
