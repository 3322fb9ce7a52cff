// Music: a standard MIDI file played by a software synthesiser in the background, through
// the same sound output as the effects. Positions and the length are in milliseconds of the
// song, and the position runs with the real time while the song plays. The song is rendered
// ahead into memory on a thread of its own after the open and played from there once it is
// ready (a song of more than ten minutes always plays live).
//
// Where the classic sequencer device is opened by a device type and a file name, this one
// opens the file alone; it needs a General MIDI soundfont (FluidR3_GM.sf2, else
// TimGM6mb.sf2 in /usr/share/sounds/sf2, else the file named by GRUBZ_SOUNDFONT) and a
// sound output, and its open fails when either is missing.
#pragma once

#include "platform/wintypes.h"

struct MidiSequencer;

// Error numbers the sequencer reports (0 is success); the music player turns them into
// texts. They are the classic media-control numbers.
constexpr DWORD MIDI_ERR_INVALID_DEVICE_ID = 257;
constexpr DWORD MIDI_ERR_HARDWARE = 262;  // no sound output
constexpr DWORD MIDI_ERR_FILE_NOT_FOUND = 275;
constexpr DWORD MIDI_ERR_DEVICE_NOT_INSTALLED = 306;  // no soundfont
constexpr DWORD MIDI_ERR_INVALID_FILE = 296;          // not a MIDI file this can play
constexpr DWORD MIDI_ERR_FILE_READ = 348;             // no plain file, or larger than a song

// Who calls: the music player. Opens `fileName`, read as a data file (readDataFile): a
// pipe or device of that name fails the open at once instead of holding it up. On success
// *sequencer is the new sequencer, stopped at position 0, and 0 is returned; otherwise
// *sequencer is null and the error number is returned.
DWORD midiOpen(const char* fileName, MidiSequencer** sequencer);
void midiClose(MidiSequencer* sequencer);
DWORD midiLength(MidiSequencer* sequencer);    // the song's length
DWORD midiPosition(MidiSequencer* sequencer);  // where it is now; the length once it has ended
// Plays from `position` to the end without waiting; returns 0 or an error number.
DWORD midiPlayFrom(MidiSequencer* sequencer, DWORD position);
// Stops; the position stays where it was reached.
DWORD midiStop(MidiSequencer* sequencer);

// Who calls: tests and nothing in the game. Whether the song has been rendered ahead, so
// that it now plays from memory.
bool midiRenderedAhead(MidiSequencer* sequencer);

// Who calls: tests and nothing in the game. From now on the soundfont is looked for only
// at `path` (which may name a missing file); null goes back to the usual places.
void midiSetSoundfontPath(const char* path);
