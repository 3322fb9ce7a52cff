// The sequencer on FluidSynth. Once opened, the whole song is rendered ahead into memory
// on a thread of the lowest priority, and from then on it plays from there: the sound
// output copies its samples, which costs next to nothing however long the menu is up.
// Until that is done, a live synthesiser plays: its MIDI file player drives it as the
// sound device pulls samples in real time. The position the game asks for is our own
// clock of the song either way.
#include "platform/midi_sequencer.h"

#include <fluidsynth.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/data_file.h"
#include "platform/internal/audio_output.h"
#include "platform/internal/devices.h"
#include "platform/internal/midi_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// The effects reach the output at a sixth of their recorded level; this gain puts the
// song's loud passages level with a typical effect at its loudest (about -24 dB of full
// scale, bench_levels measures both), its peaks near -10 dB, well clear of clipping.
constexpr double SYNTH_GAIN = 0.45;

// Far above any song a menu plays (the game's own is a few kilobytes).
constexpr std::size_t SONG_BYTES_AT_MOST = 8u << 20;

bool soundfontOverridden = false;
std::string soundfontOverride;

bool fileExists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

std::string findSoundfont() {
    if (soundfontOverridden)
        return fileExists(soundfontOverride) ? soundfontOverride : std::string();
    for (const char* path :
         {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"}) {
        if (fileExists(path))
            return path;
    }
    const char* setting = soundfontSetting();
    if (setting && fileExists(setting))
        return setting;
    return {};
}

}  // namespace

// A synthesiser with the soundfont loaded, set up for the song.
struct Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
};

struct MidiSequencer {
    std::vector<unsigned char> file;
    MidiTimeline timeline;
    DWORD length = 0;
    std::string soundfont;
    Synth live;                        // null once the song has been rendered ahead
    fluid_player_t* player = nullptr;  // one per live play, so each starts from a clean state
    bool outputHeld = false;
    bool playing = false;
    DWORD from = 0;  // where the current play began, or where playing stopped
    Clock::time_point started;

    // Changed only while the audio thread leaves the music alone (MusicHeldBack), then read
    // and moved on by it.
    bool sounding = false;
    std::size_t playhead = 0;  // the song's sample that the sound output plays next

    // The song rendered ahead: written by the rendering thread until `rendered` is set,
    // read only after.
    std::vector<std::int16_t> song;
    std::atomic<bool> rendered{false};
    std::atomic<bool> renderStopped{false};
    std::thread renderer;
};

namespace {

// Songs longer than this play live all along, so that none holds more than 26 MB.
constexpr std::size_t LONGEST_RENDERED_SAMPLES = std::size_t{10} * 60 * AUDIO_SAMPLE_RATE;
constexpr int CHUNK_FRAMES = 512;

std::size_t sampleAt(DWORD ms) {
    return static_cast<std::size_t>(static_cast<std::uint64_t>(ms) * AUDIO_SAMPLE_RATE / 1000);
}

// `frames` samples of the synthesiser's output folded to mono and added to `mono`.
void addSynth(fluid_synth_t* synth, std::int16_t* mono, int frames) {
    std::int16_t stereo[2 * CHUNK_FRAMES];
    while (frames > 0) {
        const int n = std::min(frames, CHUNK_FRAMES);
        fluid_synth_write_s16(synth, n, stereo, 0, 2, stereo, 1, 2);
        for (int i = 0; i < n; ++i) {
            const int sum = mono[i] + (stereo[2 * i] + stereo[2 * i + 1]) / 2;
            mono[i] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
        }
        mono += n;
        frames -= n;
    }
}

void addRendered(const MidiSequencer* s, std::int16_t* mono, int frames) {
    const std::size_t end =
        std::min(s->song.size(), s->playhead + static_cast<std::size_t>(frames));
    for (std::size_t at = s->playhead; at < end; ++at) {
        const int sum = mono[at - s->playhead] + s->song[at];
        mono[at - s->playhead] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
    }
}

// Audio thread: adds the song while it plays, from memory once it is rendered there; a
// live play goes over to it at the same sample.
void renderMusic(void* context, std::int16_t* mono, int frames) {
    auto* s = static_cast<MidiSequencer*>(context);
    if (!s->sounding)
        return;
    if (s->rendered.load(std::memory_order_acquire))
        addRendered(s, mono, frames);
    else
        addSynth(s->live.synth, mono, frames);
    s->playhead += static_cast<std::size_t>(frames);
}

// The player runs on the synthesiser's own sample clock, inside the audio thread's
// rendering (a player on the system clock would keep a thread of its own waking every few
// milliseconds all the while the menu is up). So the player is made and unmade only while
// the audio thread leaves the synthesiser alone.
class MusicHeldBack {
public:
    explicit MusicHeldBack(MidiSequencer* s) : sequencer(s) {
        if (sequencer->outputHeld)
            audioSetMusic(nullptr, nullptr);
    }
    ~MusicHeldBack() {
        if (sequencer->outputHeld)
            audioSetMusic(renderMusic, sequencer);
    }
    MusicHeldBack(const MusicHeldBack&) = delete;
    MusicHeldBack& operator=(const MusicHeldBack&) = delete;

private:
    MidiSequencer* sequencer;
};

// Ends a live play's player; the audio thread must be leaving the music alone.
void endPlayer(MidiSequencer* s) {
    if (!s->player)
        return;
    fluid_player_stop(s->player);
    fluid_player_join(s->player);
    delete_fluid_player(s->player);
    s->player = nullptr;
    fluid_synth_all_notes_off(s->live.synth, -1);
}

// Silences the song.
void stopSounding(MidiSequencer* s) {
    MusicHeldBack heldBack(s);
    s->sounding = false;
    endPlayer(s);
}

void freeSynth(Synth& made) {
    if (made.synth)
        delete_fluid_synth(made.synth);
    if (made.settings)
        delete_fluid_settings(made.settings);
    made = Synth{};
}

DWORD elapsedPosition(const MidiSequencer* s) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - s->started).count();
    return static_cast<DWORD>(std::min<long long>(s->length, s->from + static_cast<long long>(ms)));
}

DWORD makeSynth(Synth& made, const std::string& soundfont) {
    made.settings = new_fluid_settings();
    if (!made.settings)
        return MIDI_ERR_HARDWARE;
    fluid_settings_setnum(made.settings, "synth.sample-rate", AUDIO_SAMPLE_RATE);
    fluid_settings_setnum(made.settings, "synth.gain", SYNTH_GAIN);
    // Loads only the instruments the song selects: a tenth of a second instead of seconds.
    fluid_settings_setint(made.settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setstr(made.settings, "player.timing-source", "sample");
    // Dry, with no reverb or chorus, and with linear interpolation of the samples, which at
    // this output rate is hard to tell from the finer kinds: half the cost of the defaults.
    fluid_settings_setint(made.settings, "synth.reverb.active", 0);
    fluid_settings_setint(made.settings, "synth.chorus.active", 0);
    // The song sounds at most 46 voices at once; room for 64 instead of the default 256
    // steals none of them and keeps 2 MB less of voice buffers.
    fluid_settings_setint(made.settings, "synth.polyphony", 64);
    made.synth = new_fluid_synth(made.settings);
    if (!made.synth)
        return MIDI_ERR_HARDWARE;
    fluid_synth_set_interp_method(made.synth, -1, FLUID_INTERP_LINEAR);
    if (fluid_synth_sfload(made.synth, soundfont.c_str(), 1) == FLUID_FAILED)
        return MIDI_ERR_DEVICE_NOT_INSTALLED;
    return 0;
}

// The player of `file` from `tick` on, on `synth`'s sample clock; null when it cannot play.
fluid_player_t* startPlayer(fluid_synth_t* synth, const std::vector<unsigned char>& file,
                            std::uint32_t tick) {
    fluid_player_t* player = new_fluid_player(synth);
    if (player && fluid_player_add_mem(player, file.data(), file.size()) == FLUID_OK &&
        fluid_player_seek(player, static_cast<int>(tick)) == FLUID_OK &&
        fluid_player_play(player) == FLUID_OK)
        return player;
    if (player)
        delete_fluid_player(player);
    return nullptr;
}

// Rendering thread: the whole song from its start, as the live synthesiser would play it
// from there, with a synthesiser of its own. The rendering runs at the lowest priority, so
// that it takes only what the machine has to spare while the live synthesiser plays. The
// instruments are loaded before that, at the game's own priority: loading cannot be cut
// short, and on a busy machine a starved load would keep a closing game waiting for seconds,
// where the rendering stops within a chunk.
void renderAhead(MidiSequencer* s, std::size_t samples) {
    Synth made;
    fluid_player_t* player = nullptr;
    if (makeSynth(made, s->soundfont) == 0)
        player = startPlayer(made.synth, s->file, 0);
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
    std::vector<std::int16_t> song;
    if (player) {
        song.assign(samples, 0);
        for (std::size_t at = 0; at < samples && !s->renderStopped.load(); at += CHUNK_FRAMES) {
            const std::size_t n = std::min<std::size_t>(CHUNK_FRAMES, samples - at);
            addSynth(made.synth, song.data() + at, static_cast<int>(n));
        }
        fluid_player_stop(player);
        fluid_player_join(player);
        delete_fluid_player(player);
    }
    // Let go of this synthesiser's instruments before the song is handed over, so that they
    // are already free when the live synthesiser's go and the memory is given back.
    freeSynth(made);
    if (player && !s->renderStopped.load()) {
        s->song = std::move(song);
        s->rendered.store(true, std::memory_order_release);
    }
}

// Once the song is in memory the live synthesiser is let go, with the instruments it had
// loaded; a live play goes on from memory at the same sample. Both synthesisers' instruments
// are tens of megabytes freed in many pieces, which the allocator would keep for the
// program's whole run unless asked to give them back.
void dropLiveSynth(MidiSequencer* s) {
    if (!s->live.synth || !s->rendered.load(std::memory_order_acquire))
        return;
    {
        MusicHeldBack heldBack(s);
        endPlayer(s);
        freeSynth(s->live);
    }
    s->renderer.join();  // it has handed the song over and is ending
    malloc_trim(0);
}

}  // namespace

DWORD midiOpen(const char* fileName, MidiSequencer** sequencer) {
    *sequencer = nullptr;
    // The game shows no messages about its music; a failure is its error number alone.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
    auto* s = new MidiSequencer;
    DWORD error = 0;
    std::string why;
    if (!readDataFile(fileName, SONG_BYTES_AT_MOST, &s->file, &why)) {
        error = why.empty() ? MIDI_ERR_FILE_NOT_FOUND : MIDI_ERR_FILE_READ;
    } else if (!readMidiTimeline(s->file.data(), s->file.size(), s->timeline)) {
        error = MIDI_ERR_INVALID_FILE;
    } else if ((s->soundfont = findSoundfont()).empty()) {
        error = MIDI_ERR_DEVICE_NOT_INSTALLED;
    } else if (!(s->outputHeld = audioOutputAcquire())) {
        error = MIDI_ERR_HARDWARE;
    } else {
        error = makeSynth(s->live, s->soundfont);
    }
    if (error) {
        midiClose(s);
        return error;
    }
    s->length = s->timeline.lengthMs;
    audioSetMusic(renderMusic, s);
    const std::size_t samples = sampleAt(s->length);
    if (samples <= LONGEST_RENDERED_SAMPLES)
        s->renderer = std::thread(renderAhead, s, samples);
    *sequencer = s;
    return 0;
}

void midiClose(MidiSequencer* s) {
    if (!s)
        return;
    s->renderStopped.store(true);
    if (s->renderer.joinable())
        s->renderer.join();
    stopSounding(s);
    if (s->outputHeld) {
        audioSetMusic(nullptr, nullptr);
        audioOutputRelease();
    }
    freeSynth(s->live);
    delete s;
}

DWORD midiLength(MidiSequencer* s) { return s->length; }

// The game asks on every menu tick, so this is where the live synthesiser is let go soon
// after the song is in memory.
DWORD midiPosition(MidiSequencer* s) {
    dropLiveSynth(s);
    return s->playing ? elapsedPosition(s) : s->from;
}

DWORD midiPlayFrom(MidiSequencer* s, DWORD position) {
    midiStop(s);
    s->from = std::min(position, s->length);
    if (s->from == s->length)
        return 0;  // nothing left to play: the song has ended
    {
        MusicHeldBack heldBack(s);
        if (s->live.synth) {
            s->player = startPlayer(s->live.synth, s->file, midiMsToTicks(s->timeline, s->from));
            if (!s->player)
                return MIDI_ERR_HARDWARE;
        }
        s->playhead = sampleAt(s->from);
        s->sounding = true;
    }
    s->started = Clock::now();
    s->playing = true;
    return 0;
}

DWORD midiStop(MidiSequencer* s) {
    if (s->playing)
        s->from = elapsedPosition(s);
    s->playing = false;
    stopSounding(s);
    dropLiveSynth(s);
    return 0;
}

bool midiRenderedAhead(MidiSequencer* s) { return s->rendered.load(std::memory_order_acquire); }

void midiSetSoundfontPath(const char* path) {
    soundfontOverridden = path != nullptr;
    soundfontOverride = path ? path : "";
}
