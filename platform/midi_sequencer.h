// Music: a standard MIDI file played by a software synthesiser in the background.
// Positions and the length are in milliseconds of the song.
#pragma once

#include "platform/wintypes.h"

struct MidiSequencer;

// Error numbers the sequencer reports (0 is success); the music player turns them into
// texts. They are the classic media-control numbers.
constexpr DWORD MIDI_ERR_INVALID_DEVICE_ID = 257;
constexpr DWORD MIDI_ERR_HARDWARE = 262;                // no sound output
constexpr DWORD MIDI_ERR_FILE_NOT_FOUND = 275;
constexpr DWORD MIDI_ERR_DEVICE_NOT_INSTALLED = 306;    // no soundfont
constexpr DWORD MIDI_ERR_INVALID_FILE = 296;            // not a MIDI file this can play

// Who calls: the music player. Opens `fileName`; on success *sequencer is the new
// sequencer, stopped at position 0, and 0 is returned; otherwise *sequencer is null and the
// error number is returned.
DWORD midiOpen(const char* fileName, MidiSequencer** sequencer);
void midiClose(MidiSequencer* sequencer);
DWORD midiLength(MidiSequencer* sequencer);    // the song's length
DWORD midiPosition(MidiSequencer* sequencer);  // where it is now
// Plays from `position` to the end without waiting; returns 0 or an error number.
DWORD midiPlayFrom(MidiSequencer* sequencer, DWORD position);
// Stops; the position stays where it was reached.
DWORD midiStop(MidiSequencer* sequencer);
