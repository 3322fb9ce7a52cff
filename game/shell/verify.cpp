#include "shell/verify.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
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

[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...) {
    char line[512];
    std::va_list values;
    va_start(values, pattern);
    std::vsnprintf(line, sizeof line, pattern, values);
    va_end(values);
    return line;
}

// What a file's playback comes to: its exit code, the result when it could be played, and
// what is wrong with it when something is.
struct Verdict {
    int code = 0;
    std::string result;
    std::vector<std::string> problems;
};

Verdict play(const char* file, const char* expected) {
    Verdict v;
    std::uint64_t expectedHash = 0;
    if (expected != nullptr && !parseHash(expected, &expectedHash)) {
        v.code = 2;
        v.problems.push_back(
            format("\"%s\" is not a hash (up to 16 hexadecimal digits)", expected));
        return v;
    }
    Recording recording;
    std::string message;
    if (!loadRecording(file, &recording, &message)) {
        v.code = 2;
        v.problems.push_back(message);
        return v;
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
    stopPlayback();
    v.result = format("score %" PRIu32 " level %" PRIu32 " ticks %" PRIu32 " hash %016" PRIx64,
                      r.score, r.level, r.ticks, r.hash);

    if (r.firstDivergence != 0) {
        // The check values are kept every 100 ticks: the game went another way somewhere
        // after the last one that agrees.
        const std::uint32_t agreed = (r.firstDivergence - 1) / CHECK_EVERY * CHECK_EVERY;
        v.problems.push_back(format("the game went another way than recorded at tick %" PRIu32
                                    " (it agreed with the recording at tick %" PRIu32
                                    "; %zu ticks recorded)",
                                    r.firstDivergence, agreed, recording.ticks.size()));
        v.code = 1;
    } else if (r.hash != recording.finalHash) {
        v.problems.push_back(format("the game ended otherwise than recorded (hash %016" PRIx64
                                    " in the recording)",
                                    recording.finalHash));
        v.code = 1;
    }
    if (expected != nullptr && r.hash != expectedHash) {
        v.problems.push_back(format("the hash %016" PRIx64 " is not the expected %016" PRIx64,
                                    r.hash, expectedHash));
        v.code = 1;
    }
    return v;
}

}  // namespace

int verifyRecording(const char* file, const char* expected, std::FILE* out, std::FILE* errors) {
    const Verdict v = play(file, expected);
    if (!v.result.empty()) {
        std::fprintf(out, "%s\n", v.result.c_str());
    }
    for (const std::string& problem : v.problems) {
        std::fprintf(errors, "GrubzMites: %s\n", problem.c_str());
    }
    return v.code;
}

int verifyRecordings(const std::vector<const char*>& files, std::FILE* out, std::FILE* errors) {
    int worst = 0;
    for (const char* file : files) {
        const Verdict v = play(file, nullptr);
        worst = std::max(worst, v.code);
        if (v.code == 0) {
            std::fprintf(out, "%s: %s\n", file, v.result.c_str());
            // Said before the next file's line, also when both go to one place.
            std::fflush(out);
        } else if (v.result.empty()) {
            // The reader's message names the file already.
            std::fprintf(errors, "GrubzMites: %s\n", v.problems.front().c_str());
        } else {
            std::fprintf(errors, "GrubzMites: %s: %s; %s\n", file, v.result.c_str(),
                         v.problems.front().c_str());
        }
    }
    return worst;
}
