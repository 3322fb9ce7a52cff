#include "shell/verify.h"

#include <cinttypes>
#include <cstdlib>
#include <string>

#include "gameplay/gamestate.h"
#include "platform/headless.h"
#include "replay/recording.h"
#include "replay/replay.h"
#include "shell/mainwindow.h"

namespace {

bool parseHash(const char* text, std::uint64_t* hash) {
    char* end = nullptr;
    *hash = std::strtoull(text, &end, 16);
    return *text != '\0' && *end == '\0';
}

}  // namespace

int verifyRecording(const char* file, const char* expected, std::FILE* out, std::FILE* errors) {
    std::uint64_t expectedHash = 0;
    if (expected != nullptr && !parseHash(expected, &expectedHash)) {
        std::fprintf(errors, "GrubzMites: \"%s\" is not a hash (up to 16 hexadecimal digits)\n",
                     expected);
        return 2;
    }
    Recording recording;
    std::string message;
    if (!loadRecording(file, &recording, &message)) {
        std::fprintf(errors, "GrubzMites: %s\n", message.c_str());
        return 2;
    }
    // The platform without a display, a sound device or a controller: nothing is drawn,
    // heard or read, and the game's course is the recording's alone.
    startHeadless(640, 480);
    startPlayback(recording, false);
    newGame(nullptr);
    while (!playbackFinished()) {
        stateTick(nullptr);
    }
    const PlaybackResult r = playbackResult();
    std::fprintf(out, "score %" PRIu32 " level %" PRIu32 " ticks %" PRIu32 " hash %016" PRIx64 "\n",
                 r.score, r.level, r.ticks, r.hash);

    int code = 0;
    if (r.firstDivergence != 0) {
        // The check values are kept every 100 ticks: the game went another way somewhere
        // after the last one that agrees.
        const std::uint32_t agreed = (r.firstDivergence - 1) / CHECK_EVERY * CHECK_EVERY;
        std::fprintf(errors,
                     "GrubzMites: the game went another way than recorded at tick %" PRIu32
                     " (it agreed with the recording at tick %" PRIu32 "; %zu ticks recorded)\n",
                     r.firstDivergence, agreed, recording.ticks.size());
        code = 1;
    } else if (r.hash != recording.finalHash) {
        std::fprintf(errors,
                     "GrubzMites: the game ended otherwise than recorded (hash %016" PRIx64
                     " in the recording)\n",
                     recording.finalHash);
        code = 1;
    }
    if (expected != nullptr && r.hash != expectedHash) {
        std::fprintf(errors,
                     "GrubzMites: the hash %016" PRIx64 " is not the expected %016" PRIx64 "\n",
                     r.hash, expectedHash);
        code = 1;
    }
    return code;
}
