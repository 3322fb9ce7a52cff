// Inside the platform: the one sound output that the effects (wave_out) and the music
// (midi_sequencer) share, 16-bit mono at 22050 samples per second. The device is opened
// when its first user needs it and closed when the last one lets go.
#pragma once

#include <cstdint>

struct WAVEHDR;

constexpr int AUDIO_SAMPLE_RATE = 22050;

// Opens the output if it is not open yet; false when there is none (no device, a device
// that fails to open, or test mode without the test's asking for sound). Every
// successful acquire is matched by one release.
bool audioOutputAcquire();
void audioOutputRelease();

// Effects: queues a buffer of samples behind those already queued. Once its last sample
// has gone to the device, its header loses WHDR_INQUEUE and gains WHDR_DONE. False when
// the queue is full.
bool audioQueueBuffer(WAVEHDR* header);
// Marks every queued buffer done and forgets it (the effects are stopped or closed).
void audioDropBuffers();

// Music: a renderer that adds `frames` samples of its own to `mono` (clamping), called on
// the audio thread. Null detaches it; once this returns, the old renderer is not running
// and will not be called again.
using AudioRenderer = void (*)(void* context, std::int16_t* mono, int frames);
void audioSetMusic(AudioRenderer render, void* context);
