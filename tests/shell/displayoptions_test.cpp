// The display options taken out of the command line wherever they stand, and what they ask
// the platform for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/headless.h"
#include "platform/internal/logical_display.h"
#include "shell/displayoptions.h"

namespace {

TEST(DisplayOptions, AreTakenOutAndAskedFor) {
    // left holds the arguments expected to remain after the program name. For a refused command
    // line only accepted is compared, so the remaining values do not matter.
    struct Case {
        std::vector<std::string> arguments;
        bool accepted;
        std::vector<std::string> left;
        bool zoomAsked;
        int zoom;
        bool windowed;
        int width, height;
    };
    // The size after --window is optional: last.rec is left as an argument of its own, but 1280,
    // 1280x and 0x960 are refused. --zoom must have a value.
    const Case cases[] = {
        {{}, true, {}, false, 1, false, 0, 0},
        {{"--zoom", "3"}, true, {}, true, 3, false, 0, 0},
        {{"--zoom", "auto"}, true, {}, true, ZOOM_AUTO, false, 0, 0},
        {{"--window"}, true, {}, false, 1, true, 0, 0},
        {{"--window", "1280x960"}, true, {}, false, 1, true, 1280, 960},
        {{"--replay", "last.rec", "--window", "--zoom", "2"},
         true,
         {"--replay", "last.rec"},
         true,
         2,
         true,
         0,
         0},
        {{"--window", "last.rec"}, true, {"last.rec"}, false, 1, true, 0, 0},
        {{"--zoom"}, false, {}, false, 1, false, 0, 0},
        {{"--zoom", "0"}, false, {}, false, 1, false, 0, 0},
        {{"--zoom", "two"}, false, {}, false, 1, false, 0, 0},
        {{"--zoom", "2x"}, false, {}, false, 1, false, 0, 0},
        {{"--window", "1280x"}, false, {}, false, 1, false, 0, 0},
        {{"--window", "1280"}, false, {}, false, 1, false, 0, 0},
        {{"--window", "0x960"}, false, {}, false, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        // No request may carry over: after the case asking for zoom 3, plain --window expects zoom
        // 1 and zoomAsked false.
        startHeadless(640, 480);
        std::vector<std::string> words{"GrubzMites"};
        words.insert(words.end(), c.arguments.begin(), c.arguments.end());
        std::vector<char*> argv;
        for (std::string& w : words) {
            // The pointers lead into the strings of words, which must not grow or be changed from
            // here on.
            argv.push_back(w.data());
        }
        // The array ends with a null pointer as main's does, and argc does not count it.
        argv.push_back(nullptr);
        int argc = static_cast<int>(words.size());
        std::string name;
        for (const std::string& a : c.arguments) {
            name += a + " ";
        }
        std::FILE* errors = std::tmpfile();
        EXPECT_EQ(takeDisplayOptions(&argc, argv.data(), errors), c.accepted) << name;
        std::fseek(errors, 0, SEEK_END);
        // A message is written exactly when the options are refused; the position at the end of
        // the stream is its length.
        EXPECT_EQ(std::ftell(errors) > 0, !c.accepted) << name;
        std::fclose(errors);
        if (!c.accepted) {
            continue;
        }
        // The one added is the program name. With --replay last.rec --window --zoom 2, argc goes
        // from 6 to 3. It is asserted because the loop below indexes argv by it.
        ASSERT_EQ(argc, static_cast<int>(c.left.size()) + 1) << name;
        for (std::size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_EQ(argv[i + 1], c.left[i]) << name;
        }
        // The closing null must move down with the arguments, to argv[3] in that example.
        EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr) << name;
        const DisplayRequest& r = displayRequest();
        EXPECT_EQ(r.zoomAsked, c.zoomAsked) << name;
        EXPECT_EQ(r.zoom, c.zoom) << name;
        EXPECT_EQ(r.windowed, c.windowed) << name;
        EXPECT_EQ(r.windowWidth, c.width) << name;
        EXPECT_EQ(r.windowHeight, c.height) << name;
    }
}

}  // namespace
