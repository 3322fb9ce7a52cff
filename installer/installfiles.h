// What the installer copies, in copy order, with the share of the progress bar each file
// stands for. The shares are fixed numbers, not measured sizes: the program's large one
// makes the bar leap once and then creep over the small data files.
#pragma once

#include <array>

struct InstallFile {
    const char* name;
    unsigned weight;
};

inline constexpr std::array<InstallFile, 16> installFiles{{
    {"GrubzMites", 1024},
    {"GrubzMites.html", 7},
    {"Readme.txt", 1},
    {"cn.mid", 32},
    {"0.wv", 36},
    {"1.wv", 187},
    {"2.wv", 68},
    {"3.wv", 82},
    {"4.wv", 14},
    {"5.wv", 30},
    {"6.wv", 36},
    {"7.wv", 88},
    {"8.wv", 94},
    {"9.wv", 1},
    {"10.wv", 14},
    {"GrubzMites-Documentation.html", 0},
}};

// The end of the progress bar: the sum of the shares.
constexpr unsigned installProgressEnd() {
    unsigned sum = 0;
    for (const InstallFile& f : installFiles) {
        sum += f.weight;
    }
    return sum;
}

// Beside them, for the menu entries: the game's icon. It stands for no share of the bar.
inline constexpr const char* iconFile = "GrubzMites.png";
// The program, and the page that the help entry and the end of the installation open.
inline constexpr const char* programFile = "GrubzMites";
inline constexpr const char* helpFile = "GrubzMites.html";
