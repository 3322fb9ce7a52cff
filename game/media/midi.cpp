// The music player. Every command on a closed device fails with "Invalid device ID.", as
// the classic sequencer answers for device 0.
#include "media/Midi.h"

namespace {

// Shared by all MciMidi objects and raised only by a successful open, so closing gives no number
// back: two songs opened in turn get 1 and 2, even if a failed open came between them.
UINT lastDeviceId = 0;  // device ids are handed out from 1 on, as the sequencer would

}  // namespace

// A constructor can return no error, so the result of the open stays in dwError for the caller to
// check. After a failed open the id and the length keep their initial 0.
MciMidi::MciMidi(HWND hWnd, const char* filename) : hWndNotify(hWnd) {
    dwError = midiOpen(filename, &sequencer);
    if (dwError == 0) {
        wDeviceID = ++lastDeviceId;
        dwLength = midiLength(sequencer);
    }
}

MciMidi::~MciMidi() { close(); }

// Clearing the pointer is what sends later commands to their invalid-device branch. dwError is
// left alone, so Play can still return the error that led here. After a failed Play the destructor
// comes through here again, then with a null sequencer.
void MciMidi::close() {
    midiClose(sequencer);
    sequencer = nullptr;
    wDeviceID = 0;
}

const char* MciMidi::GetErrorString() const { return GetError(LOWORD(dwError)); }

// Starts at dwPosition, which is 0 at first and after Reset, and otherwise where the last Pause
// found the song. An error closes the device for good, since only the constructor opens one;
// playing again takes a new object.
DWORD MciMidi::Play() {
    dwError = sequencer ? midiPlayFrom(sequencer, dwPosition) : MIDI_ERR_INVALID_DEVICE_ID;
    if (dwError != 0)
        close();
    return dwError;
}

DWORD MciMidi::Pause() {
    dwError = sequencer ? midiStop(sequencer) : MIDI_ERR_INVALID_DEVICE_ID;
    // Saves the place for the next Play: a song stopped at 12000 ms goes on from 12000. On a
    // closed device the saved place becomes 0.
    return GetPosition(dwPosition);
}

// Keeps the place just as Pause does. To start over, call Reset after this; called before, its 0
// would be overwritten by the position read here.
DWORD MciMidi::Stop() { return Pause(); }

// Changes only the saved place; a song that is sounding is not touched, and the 0 counts from the
// next Play.
void MciMidi::Reset() { dwPosition = 0; }

DWORD MciMidi::IsDone(DWORD& query) {
    // query first holds the position and then the answer: with a length of 60000 ms, 59999 gives 0
    // and 60000 gives 1. On a closed device the position counts as 0, so look at the returned
    // error before trusting the answer.
    GetPosition(query);
    query = query >= dwLength ? 1 : 0;
    return dwError;
}

DWORD MciMidi::GetPosition(DWORD& dwPos) {
    dwPos = sequencer ? midiPosition(sequencer) : 0;
    // Replaces the error of any earlier command, so fetch the text from GetErrorString before
    // asking for the position or IsDone.
    dwError = sequencer ? 0 : MIDI_ERR_INVALID_DEVICE_ID;
    return dwError;
}

// The texts are string literals, which the caller must not free. Codes without a case, 0 among
// them, get the default text.
const char* GetError(WORD error) {
    switch (error) {
        case 257: return "Invalid device ID.";
        case 261: return "The driver cannot recognize the specified command.";
        case 262: return "The specified device exhibits a problem.";
        case 263: return "The specified device is not open nor recognized by MCI.";
        case 264: return "Your system does not have enough memory for this task.";
        case 265: return "The device name is already being used as an alias.";
        case 266: return "The specified device driver will not load properly";
        case 272: return "The device driver exhibits a problem. (internal)";
        case 273: return "The specified command requires a missing parameter.";
        case 274: return "The MCI device driver the system is using does not support the command.";
        case 275: return "The requested file was not found.";
        case 276: return "The device driver is not ready.";
        case 277: return "A problem occurred in initializing.";
        case 278: return "The device driver exhibits a problem.";
        case 279: return "The device name \"all\" is not allowed for this command.";
        case 280: return "Errors occurred in more than one device.";
        case 281: return "The specified extension has no device type associated with it.";
        case 282:
            return "The specified parameter value is out of rage for the specified MCI command.";
        case 284: return "The specified parameters cannot be used together.";
        case 286: return "The file was not saved.";
        case 287: return "The specified device cannot be found on the system.";
        case 288: return "The device is now being closed.  Wait a few seconds.";
        case 289: return "The specified alias is already used in this application.";
        case 291: return "The device driver is already in use.  Specify \"shareable\".";
        case 293: return "The specified value for the time format is invalid.";
        case 296: return "The specified file cannot be played on the specified MCI device.";
        case 297: return "A null parameter block (structure) was passed to MCI.";
        case 298: return "You cannot store an unnamed file.";
        case 301: return "The specified device does not use a filename.";
        case 302:
            return "The specified MCI command sequence cannot be performed in the given order.";
        case 303:
            return "MCI will not perform the specified command on an automatically opened device.";
        case 304: return "The filename is invalid.";
        case 305: return "You must enclose a string with quotation marks.";
        case 306: return "The specified device is not installed on the system.";
        case 307: return "The requested file OR MCI device was not found.";
        case 308: return "The application cannot change directories";
        case 309: return "The application cannot change drives.";
        case 310: return "The device or driver name is too long.";
        case 311: return "The device or driver name is too long.";
        case 312: return "The parameter for this MCI command must be an integer value.";
        case 346: return "There is no display window.";
        case 347: return "Could not create or use window.";
        case 348: return "A read from the file failed.";
        case 349: return "A write to the file failed.";
        default: return "Unknown error code.";
    }
}
