// Where the game's files are. The music and the sound samples ship with the game and are
// opened from the current directory, in which the installer's menu entry starts the game;
// a game started from anywhere else (a terminal, a launcher, the packaged menu entry) finds
// them beside the program or in the folder they were installed into. The player's own
// files, the high-score table and the recordings, stay beside data found in the current
// directory and otherwise go to the player's data folder, so that the game never writes
// into whatever folder it happened to be started from.
#pragma once

#include <string>
#include <vector>

// The music, and the sample file of the mixer's entry i ("0.wv" to "10.wv").
extern const char* const MUSIC_FILE;
constexpr int SAMPLE_FILES = 11;
std::string sampleFile(int entry);

// Where a run looks: after the current directory the data folders in order, and the folder
// for the player's files when the current directory holds none of the game's data.
struct GameFolders {
    std::vector<std::string> data;
    std::string player;
};

// This run's folders: beside the program, the data folder of the installation the program
// is part of, the data folder of the prefix the game was built for; and the player's
// $XDG_DATA_HOME/GrubzillaMites ("" when the player has no home folder).
GameFolders installedGameFolders();

// The name to open the data file `name` by: `name` itself when the current directory holds
// it, else its path in the first data folder that does. A file found nowhere is said once
// on standard error, and `name` is returned: it fails to open, and the game goes on without.
std::string findDataFile(const std::string& name, const GameFolders& folders);
// The same in this run's folders.
std::string dataFile(const std::string& name);

// "" (the current directory) when it holds any of the game's data files, else `player`.
std::string playerFolderFor(const GameFolders& folders);

// Settled once by the program entry before a file is read. Until then, as in the tests that
// drive the modules themselves, the player's files are in the current directory.
void keepPlayerFilesIn(const std::string& folder);
// The name to open one of the player's files by.
std::string playerFile(const std::string& name);
// Makes the player's folder, with its parents, when it is not there yet: called before a
// file is written into it.
void makePlayerFolder();
