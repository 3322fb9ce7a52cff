// The installation directory: the proposal from the user's data folder, and what becomes
// of a typed path, through the real path dialog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "installerrun.h"
#include "privatehome.h"
#include "setup.h"

namespace {

struct TypedCase {
    const char* name;
    std::string typed;
    PathAnswer answer;
    std::string chosen;
};

void PrintTo(const TypedCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

const std::string longName(254, 'g');

class TypedPath : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedPath, BecomesTheInstallationDirectory) {
    const TypedCase& c = GetParam();
    askForPath(c.typed, c.answer);
    EXPECT_EQ(std::string(installPath), c.chosen);
}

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
        TypedCase{"cancel", "/games/grubz", PathAnswer::Cancel, ""},
        TypedCase{"escape", "/games/grubz", PathAnswer::Escape, ""}),
    [](const auto& p) { return std::string(p.param.name); });

struct ProposalCase {
    const char* name;
    const char* dataHome;  // null: not set
    std::string proposed;  // with HOME for the home folder
};

void PrintTo(const ProposalCase& c, std::ostream* out) {
    *out << (c.dataHome ? c.dataHome : "(unset)");
}

class Proposal : public ::testing::TestWithParam<ProposalCase> {};

TEST_P(Proposal, IsTheDataFolderWithTheGamesFolder) {
    PrivateHome home;
    const ProposalCase& c = GetParam();
    if (c.dataHome) {
        setenv("XDG_DATA_HOME", c.dataHome, 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    std::string expected = c.proposed;
    const std::string homeFolder = std::getenv("HOME");
    if (expected.rfind("HOME", 0) == 0) {
        expected.replace(0, 4, homeFolder);
    }
    EXPECT_EQ(askForPath("", PathAnswer::Cancel).proposed, expected.substr(0, 255));
}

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

}  // namespace
