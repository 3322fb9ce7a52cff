// The sequencer on FluidSynth: its MIDI file player drives a synthesiser that renders into
// the shared sound output. The player advances with the samples rendered, which a sound
// device pulls in real time; the position the game asks for is our own clock of the song.
#include "platform/midi_sequencer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/internal/audio_output.h"
#include "platform/internal/devices.h"
#include "platform/internal/midi_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// The effects reach the output at a sixth of their recorded level; this gain puts the
// song at about the same loudness.
constexpr double SYNTH_GAIN = 0.2;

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

bool readWholeFile(const char* fileName, std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(fileName, "rb");
    if (!f)
        return false;
    unsigned char chunk[8192];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    return true;
}

}  // namespace

struct MidiSequencer {
    std::vector<unsigned char> file;
    MidiTimeline timeline;
    DWORD length = 0;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;  // one per play, so each play starts from a clean state
    bool outputHeld = false;
    bool playing = false;
    DWORD from = 0;  // where the current play began, or where playing stopped
    Clock::time_point started;
};

namespace {

// Audio thread: adds the synthesiser's output, folded to mono.
void renderSynth(void* context, std::int16_t* mono, int frames) {
    auto* s = static_cast<MidiSequencer*>(context);
    std::int16_t stereo[2 * 512];
    while (frames > 0) {
        const int n = std::min(frames, 512);
        fluid_synth_write_s16(s->synth, n, stereo, 0, 2, stereo, 1, 2);
        for (int i = 0; i < n; ++i) {
            const int sum = mono[i] + (stereo[2 * i] + stereo[2 * i + 1]) / 2;
            mono[i] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
        }
        mono += n;
        frames -= n;
    }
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
        if (sequencer->outputHeld && sequencer->synth)
            audioSetMusic(renderSynth, sequencer);
    }
    MusicHeldBack(const MusicHeldBack&) = delete;
    MusicHeldBack& operator=(const MusicHeldBack&) = delete;

private:
    MidiSequencer* sequencer;
};

void stopPlayer(MidiSequencer* s) {
    if (!s->player)
        return;
    MusicHeldBack heldBack(s);
    fluid_player_stop(s->player);
    fluid_player_join(s->player);
    delete_fluid_player(s->player);
    s->player = nullptr;
    fluid_synth_all_notes_off(s->synth, -1);
}

DWORD elapsedPosition(const MidiSequencer* s) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - s->started).count();
    return static_cast<DWORD>(std::min<long long>(s->length, s->from + static_cast<long long>(ms)));
}

DWORD makeSynth(MidiSequencer* s, const std::string& soundfont) {
    // The game shows no messages about its music; a failure is its error number alone.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
    s->settings = new_fluid_settings();
    if (!s->settings)
        return MIDI_ERR_HARDWARE;
    fluid_settings_setnum(s->settings, "synth.sample-rate", AUDIO_SAMPLE_RATE);
    fluid_settings_setnum(s->settings, "synth.gain", SYNTH_GAIN);
    // Loads only the instruments the song selects: a tenth of a second instead of seconds.
    fluid_settings_setint(s->settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setstr(s->settings, "player.timing-source", "sample");
    // The music plays for as long as the menu is up, so it is rendered cheaply: dry, with
    // no reverb or chorus, and with linear interpolation of the samples, which at this
    // output rate is hard to tell from the finer kinds. Together that halves the cost.
    fluid_settings_setint(s->settings, "synth.reverb.active", 0);
    fluid_settings_setint(s->settings, "synth.chorus.active", 0);
    // The song sounds at most 46 voices at once; room for 64 instead of the default 256
    // steals none of them and keeps 2 MB less of voice buffers.
    fluid_settings_setint(s->settings, "synth.polyphony", 64);
    s->synth = new_fluid_synth(s->settings);
    if (!s->synth)
        return MIDI_ERR_HARDWARE;
    fluid_synth_set_interp_method(s->synth, -1, FLUID_INTERP_LINEAR);
    if (fluid_synth_sfload(s->synth, soundfont.c_str(), 1) == FLUID_FAILED)
        return MIDI_ERR_DEVICE_NOT_INSTALLED;
    return 0;
}

}  // namespace

DWORD midiOpen(const char* fileName, MidiSequencer** sequencer) {
    *sequencer = nullptr;
    auto* s = new MidiSequencer;
    DWORD error = 0;
    std::string soundfont;
    if (!readWholeFile(fileName, s->file)) {
        error = MIDI_ERR_FILE_NOT_FOUND;
    } else if (!readMidiTimeline(s->file.data(), s->file.size(), s->timeline)) {
        error = MIDI_ERR_INVALID_FILE;
    } else if ((soundfont = findSoundfont()).empty()) {
        error = MIDI_ERR_DEVICE_NOT_INSTALLED;
    } else if (!(s->outputHeld = audioOutputAcquire())) {
        error = MIDI_ERR_HARDWARE;
    } else {
        error = makeSynth(s, soundfont);
    }
    if (error) {
        midiClose(s);
        return error;
    }
    s->length = s->timeline.lengthMs;
    audioSetMusic(renderSynth, s);
    *sequencer = s;
    return 0;
}

void midiClose(MidiSequencer* s) {
    if (!s)
        return;
    stopPlayer(s);
    if (s->outputHeld) {
        audioSetMusic(nullptr, nullptr);
        audioOutputRelease();
    }
    if (s->synth)
        delete_fluid_synth(s->synth);
    if (s->settings)
        delete_fluid_settings(s->settings);
    delete s;
}

DWORD midiLength(MidiSequencer* s) { return s->length; }

DWORD midiPosition(MidiSequencer* s) { return s->playing ? elapsedPosition(s) : s->from; }

DWORD midiPlayFrom(MidiSequencer* s, DWORD position) {
    midiStop(s);
    s->from = std::min(position, s->length);
    if (s->from == s->length)
        return 0;  // nothing left to play: the song has ended
    bool started = false;
    {
        MusicHeldBack heldBack(s);
        s->player = new_fluid_player(s->synth);
        started =
            s->player &&
            fluid_player_add_mem(s->player, s->file.data(), s->file.size()) == FLUID_OK &&
            fluid_player_seek(s->player, static_cast<int>(midiMsToTicks(s->timeline, s->from))) ==
                FLUID_OK &&
            fluid_player_play(s->player) == FLUID_OK;
    }
    if (!started) {
        stopPlayer(s);
        return MIDI_ERR_HARDWARE;
    }
    s->started = Clock::now();
    s->playing = true;
    return 0;
}

DWORD midiStop(MidiSequencer* s) {
    if (s->playing)
        s->from = elapsedPosition(s);
    s->playing = false;
    stopPlayer(s);
    return 0;
}

void midiSetSoundfontPath(const char* path) {
    soundfontOverridden = path != nullptr;
    soundfontOverride = path ? path : "";
}
