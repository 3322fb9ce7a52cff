// The picture at the real display's own size is the one the game has always shown: the
// menu, play and the banners, hashed, at several display sizes.
#include <gtest/gtest.h>

#include "screens.h"
#include "stage/stage.h"

namespace {

struct Golden {
    int width, height;
    std::uint64_t menu, getReady, play;
};

// Made from the game's frames before the logical display existed.
const Golden goldens[] = {
    {640, 480, 0x5630887bd013e443ULL, 0xd35c755d70c87dbaULL, 0x4e983ed9790a8bd9ULL},
    {800, 600, 0x961f9e74cdc9e101ULL, 0x8e88b477c5ecfafaULL, 0x6655f36aebb25959ULL},
    {1024, 768, 0xa9830bbd180d9aabULL, 0x7b2e657f03aa7cbaULL, 0x4675ab43c6e9c7d9ULL},
    {1920, 1080, 0x671e215f9dbe035aULL, 0x4a149b619192b3baULL, 0x6d93be65feb9ebd9ULL},
};

TEST(GoldenFrames, TheWindowShowsTodaysPictureAtEveryDisplaySize) {
    for (const Golden& g : goldens) {
        HWND hwnd = screens::openGame(g.width, g.height);
        screens::tickAndShow(hwnd, 60);
        const std::uint64_t menu = screens::hashOf(screens::windowPicture(hwnd));
        screens::startGame(hwnd, 10);
        const std::uint64_t getReady = screens::hashOf(screens::windowPicture(hwnd));
        screens::playFor(hwnd, 40);
        const std::uint64_t play = screens::hashOf(screens::windowPicture(hwnd));
        EXPECT_EQ(menu, g.menu) << g.width << "x" << g.height;
        EXPECT_EQ(getReady, g.getReady) << g.width << "x" << g.height;
        EXPECT_EQ(play, g.play) << g.width << "x" << g.height;
    }
}

}  // namespace
