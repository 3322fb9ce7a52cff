// The game started where it cannot be seen: with no display at all, and with a display that
// does not answer. It must say so and end, rather than play on an invisible screen.
#include <gtest/gtest.h>

#include <string>

#include "game_on_screen.h"
#include "harness.h"

using namespace e2e;
using namespace gameonscreen;

namespace {

class WithoutADisplay : public ::testing::TestWithParam<const char*> {};

TEST_P(WithoutADisplay, TheGameSaysItCannotOpenTheDisplayAndEnds) {
    GameFolder folder;
    Program game{GetParam(), GRUBZ_GAME, folder.path().string()};
    EXPECT_EQ(game.waitForExit(), 1);
    const std::string said = game.errors();
    EXPECT_NE(said.find("GrubzMites: cannot open the display: "), std::string::npos) << said;
    EXPECT_NE(said.find("check that DISPLAY names a running X server"), std::string::npos) << said;
    EXPECT_EQ(said.find("Sanitizer"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Displays, WithoutADisplay, ::testing::Values("", ":4711"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return *param.param == '\0' ? std::string("None")
                                                         : std::string("NotAnswering");
                         });

}  // namespace
