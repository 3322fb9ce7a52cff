// The installation directory: the proposal from the user's data folder, and what becomes
// of a typed path, through the real path dialog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "installerrun.h"
#include "installpath.h"
#include "privatehome.h"
#include "setup.h"
#include "tests/support/environment.h"

namespace {

// One row of the rule table. The name becomes the test's suffix, so it may hold only letters,
// digits and underscores and must differ from the other rows; `chosen` is what installPath must
// hold once the dialog has closed, empty after Cancel or Escape.
struct TypedCase {
    const char* name;
    std::string typed;
    PathAnswer answer;
    std::string chosen;
};

// GoogleTest finds this overload by the argument's type and uses it to name the parameter in a
// failure, in place of a dump of the struct's bytes.
void PrintTo(const TypedCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

// With the slash put before it this makes 255 bytes, the longest path that comes through whole.
const std::string longName(254, 'g');

class TypedPath : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedPath, BecomesTheInstallationDirectory) {
    const TypedCase& c = GetParam();
    // The returned run is dropped, because the result under test is the global installPath that
    // the dialog leaves behind.
    askForPath(c.typed, c.answer);
    EXPECT_EQ(std::string(installPath), c.chosen);
}

// The cut to 255 bytes comes before the trailing slash is dropped: a slash, 253 letters and "/x"
// are 256 bytes, the cut takes the x, and the slash now at the end goes too, leaving 254. Just one
// slash is dropped, so "/games//" keeps one and "/" becomes empty. In cutBeforeACharacter, 254
// bytes and a two-byte letter make 256; cutting at 255 would split the letter, so both its bytes
// go.
INSTANTIATE_TEST_SUITE_P(
    Rules, TypedPath,
    ::testing::Values(
        TypedCase{"plain", "/games/grubz", PathAnswer::TypeAndEnter, "/games/grubz"},
        TypedCase{"installButton", "/games/grubz", PathAnswer::TypeAndInstall, "/games/grubz"},
        TypedCase{"oneTrailingSlash", "/games/", PathAnswer::TypeAndEnter, "/games"},
        TypedCase{"twoTrailingSlashesKeepOne", "/games//", PathAnswer::TypeAndEnter, "/games/"},
        TypedCase{"onlySlash", "/", PathAnswer::TypeAndEnter, ""},
        TypedCase{"empty", "", PathAnswer::TypeAndEnter, ""},
        TypedCase{"longest", "/" + longName, PathAnswer::TypeAndEnter, "/" + longName},
        TypedCase{"oneTooLongIsCut", "/" + longName + "x", PathAnswer::TypeAndEnter,
                  "/" + longName},
        TypedCase{"cutBehindASlash", "/" + longName.substr(1) + "/x", PathAnswer::TypeAndEnter,
                  "/" + longName.substr(1)},
        // A character that does not fit whole is left out whole.
        TypedCase{"cutBeforeACharacter", "/" + longName.substr(1) + "\xC3\xBC",
                  PathAnswer::TypeAndEnter, "/" + longName.substr(1)},
        TypedCase{"utf8",
                  "/games/Gr\xC3\xBC"
                  "bz \xE3\x83\x9F\xE3\x83\x9F\xE3\x82\xBA",
                  PathAnswer::TypeAndEnter,
                  "/games/Gr\xC3\xBC"
                  "bz \xE3\x83\x9F\xE3\x83\x9F\xE3\x82\xBA"},
        TypedCase{"cancel", "/games/grubz", PathAnswer::Cancel, ""},
        TypedCase{"escape", "/games/grubz", PathAnswer::Escape, ""}),
    [](const auto& p) { return std::string(p.param.name); });

struct ProposalCase {
    const char* name;
    const char* dataHome;  // null: not set
    std::string proposed;  // with HOME for the home folder
};

// Streaming a null char pointer is undefined, so the unset case gets a word of its own.
void PrintTo(const ProposalCase& c, std::ostream* out) {
    *out << (c.dataHome ? c.dataHome : "(unset)");
}

class Proposal : public ::testing::TestWithParam<ProposalCase> {};

TEST_P(Proposal, IsTheDataFolderWithTheGamesFolder) {
    // Has to come before the variable is changed below: its constructor points XDG_DATA_HOME at
    // its own data folder, and its destructor puts the outer value back after the case.
    PrivateHome home;
    const ProposalCase& c = GetParam();
    if (c.dataHome) {
        setenv("XDG_DATA_HOME", c.dataHome, 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    std::string expected = c.proposed;
    const std::string homeFolder = std::getenv("HOME");
    // The home folder has a random name, known only now, so the table writes HOME for it. Only a
    // leading HOME is replaced, its four letters giving way to the real path.
    if (expected.rfind("HOME", 0) == 0) {
        expected.replace(0, 4, homeFolder);
    }
    // Cancel is enough, since the proposal is read when the dialog opens. The field holds at most
    // 255 bytes, so for the 301-byte folder the expectation is its first 255 and the game's folder
    // name is cut off altogether.
    EXPECT_EQ(askForPath("", PathAnswer::Cancel).proposed, expected.substr(0, 255));
}

// Lives as long as the program, because its case keeps only the pointer from c_str().
const std::string deepFolder = "/" + std::string(300, 'd');

INSTANTIATE_TEST_SUITE_P(
    Folders, Proposal,
    ::testing::Values(
        ProposalCase{"dataHomeSet", "/srv/players/data", "/srv/players/data/GrubzillaMites"},
        ProposalCase{"dataHomeUnset", nullptr, "HOME/.local/share/GrubzillaMites"},
        ProposalCase{"dataHomeEmpty", "", "HOME/.local/share/GrubzillaMites"},
        ProposalCase{"relativeDataHomeIgnored", "data", "HOME/.local/share/GrubzillaMites"},
        ProposalCase{"tooLongIsCut", deepFolder.c_str(), deepFolder}),
    [](const auto& p) { return std::string(p.param.name); });

// Each row expects either a path or a problem, with the other left empty.
struct PlaceCase {
    const char* name;
    const char* home;  // null: HOME not set
    std::string chosen;
    std::string path;
    std::string problem;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << '"' << c.chosen << '"'; }

class Place : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Place, IsAFullPathOrSaysWhyNot) {
    const PlaceCase& c = GetParam();
    // Put back as it was when the case ends.
    const ScopedEnvironment home("HOME", c.home ? c.home : "");
    // The guard above needs a string, so a null home goes in as an empty one and is then removed,
    // which makes HOME truly unset while the guard still restores it.
    if (!c.home) {
        unsetenv("HOME");
    }
    const InstallPlace place = placeInstallPath(c.chosen);
    EXPECT_EQ(place.path, c.path);
    EXPECT_EQ(place.problem, c.problem);
}

// 251 bytes; with "/grubzilla", ten more, the path comes to 261 and is refused rather than cut.
const std::string longHome = "/" + std::string(250, 'h');

// The path is joined and not tidied, so "./games/../grubz" keeps its dots. A tilde stands for the
// home only alone or before a slash, and a HOME that is itself relative counts as none.
INSTANTIATE_TEST_SUITE_P(
    Rules, Place,
    ::testing::Values(
        PlaceCase{"fullPath", "/home/p", "/games/grubz", "/games/grubz", ""},
        PlaceCase{"fullPathWithoutHome", nullptr, "/games/grubz", "/games/grubz", ""},
        PlaceCase{"relative", "/home/p", "relgrubz", "/home/p/relgrubz", ""},
        PlaceCase{"likeAnOption", "/home/p", "-x", "/home/p/-x", ""},
        PlaceCase{"dotted", "/home/p", "./games/../grubz", "/home/p/./games/../grubz", ""},
        PlaceCase{"homeSign", "/home/p", "~", "/home/p", ""},
        PlaceCase{"homeSignAndFolder", "/home/p", "~/games", "/home/p/games", ""},
        PlaceCase{"tildeInAName", "/home/p", "~games", "/home/p/~games", ""},
        PlaceCase{"utf8", "/home/p",
                  "Gr\xC3\xBC"
                  "bz",
                  "/home/p/Gr\xC3\xBC"
                  "bz",
                  ""},
        PlaceCase{"withoutHome", nullptr, "relgrubz", "",
                  "relgrubz is not a full path, and HOME names no home folder to put it in."},
        PlaceCase{"relativeHome", "home/p", "relgrubz", "",
                  "relgrubz is not a full path, and HOME names no home folder to put it in."},
        PlaceCase{"tooLongInTheHome", longHome.c_str(), "grubzilla", "",
                  longHome + "/grubzilla is longer than 255 bytes."}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
