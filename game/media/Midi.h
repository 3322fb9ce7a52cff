// The background music: one standard MIDI file played by the sequencer in the background.
// Positions and the length are in milliseconds of the song.
#pragma once

#include "platform/midi_sequencer.h"
#include "platform/wintypes.h"

class MciMidi {
public:
    MciMidi(HWND hWnd, const char* filename);
    ~MciMidi();
    MciMidi(const MciMidi&) = delete;
    MciMidi& operator=(const MciMidi&) = delete;

    const char* GetErrorString() const;
    DWORD Play();
    DWORD Pause();
    DWORD Stop();
    void Reset();
    DWORD IsDone(DWORD& query);
    DWORD GetPosition(DWORD& dwPos);

    UINT wDeviceID = 0;
    DWORD dwError = 0;
    HWND hWndNotify = nullptr;
    DWORD dwPosition = 0;
    DWORD dwLength = 0;

private:
    void close();

    MidiSequencer* sequencer = nullptr;
};

const char* GetError(WORD error);
