// korvelin-cli plan, run as the real program.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "plan_fixtures.h"
#include "storage/data_paths.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using CliRun = test::ProgramRun;

using test::Args;
using test::words;

// Runs `korvelin-cli plan ARGS`.
CliRun run(const Args& args) { return test::runProgram(KORVELIN_CLI, Args{"plan"} + args); }

CliRun plan(const test::TempDir& home, const std::string& options) {
    return run(Args{"--home", home.path()} + words(options));
}

std::string golden(const std::string& name) {
    std::ifstream in(std::string(KORVELIN_GOLDEN_DIR) + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

constexpr const char* kWaypointArgs =
    "--aircraft 1 --altitude 4500 --altitudes 0,2500 --winds 090/10 --destination-wind 360/10 "
    "--descent-altitude 1500";

TEST(PlanCommand, WritesTheReportAndPrintsItsName) {
    test::TempDir home;
    test::writeFixture(home, test::waypointFixture());
    const CliRun first = plan(home, kWaypointArgs);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "DEF2MNO1.TXT\n");
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(home.readText("DEF2MNO1.TXT"), golden("waypoints_mph_scenery.TXT"));
    EXPECT_EQ(plan(home, kWaypointArgs).out, "DEF2MNO2.TXT\n");
}

// The command line's checks, run through the program. "HOME" in the arguments stands for
// the data directory of the row; every failing row writes nothing.
TEST(PlanCommand, ArgumentsAndDataFilesAreChecked) {
    enum class Home { Fixture, NoNavaids, NoRoute, Empty, Missing };
    const struct {
        const char* name;
        Home home;
        Args args;  // "HOME" is the directory
        int status;
        std::vector<std::string> errorParts;  // in the one error line; "HOME" is the directory
    } cases[] = {
        {"accepted: directions 0 to 360, speeds from 0", Home::Fixture,
         words("--home HOME --aircraft 1 --pattern --winds 360/0,000/99 --destination-wind 0/5"), 0, {}},
        {"both --pattern and a descent altitude", Home::Fixture,
         words("--home HOME --aircraft 1 --pattern --descent-altitude 1500"), 2, {"--pattern"}},
        {"neither --pattern nor a descent altitude", Home::Fixture, words("--home HOME --aircraft 1"), 2, {"--pattern"}},
        {"no aircraft", Home::Fixture, words("--home HOME --pattern"), 2, {"--aircraft"}},
        {"aircraft not a number", Home::Fixture, words("--home HOME --aircraft x --pattern"), 2, {"--aircraft"}},
        {"aircraft beyond the file", Home::Fixture, words("--home HOME --aircraft 2 --pattern"), 2, {"holds 2"}},
        {"wind without a slash", Home::Fixture, words("--home HOME --aircraft 1 --pattern --winds 27015"), 2, {"27015"}},
        {"wind speed not digits", Home::Fixture, words("--home HOME --aircraft 1 --pattern --winds 270/1x"), 2,
         {"270/1x"}},
        {"wind direction not digits", Home::Fixture, words("--home HOME --aircraft 1 --pattern --winds") + Args{" 90/10"}, 2,
         {" 90/10"}},
        {"wind speed below 0", Home::Fixture, words("--home HOME --aircraft 1 --pattern --destination-wind 270/-5"), 2,
         {"270/-5"}},
        {"wind direction above 360", Home::Fixture, words("--home HOME --aircraft 1 --pattern --winds 361/10"), 2,
         {"361", "0 to 360"}},
        {"surface wind direction above 360", Home::Fixture,
         words("--home HOME --aircraft 1 --pattern --departure-wind 400/10"), 2, {"400"}},
        {"wind speed wider than its edit", Home::Fixture, words("--home HOME --aircraft 1 --pattern --winds 270/100"), 2,
         {"100"}},
        {"altitude wider than its edit", Home::Fixture, words("--home HOME --aircraft 1 --pattern --altitude 123456"), 2,
         {"123456"}},
        {"more winds than legs + 1", Home::Fixture,
         words("--home HOME --aircraft 1 --pattern --winds 1/1,2/2,3/3,4/4,5/5"), 2, {"at most 4"}},
        {"altitudes beyond legs 2 and 3", Home::Fixture, words("--home HOME --aircraft 1 --pattern --altitudes 1,2,3"), 2,
         {"at most 2"}},
        {"unknown option", Home::Fixture, words("--home HOME --aircraft 1 --pattern --speed 5"), 2, {"--speed"}},
        {"stray argument", Home::Fixture, words("--home HOME --aircraft 1 --pattern extra"), 2, {"extra"}},
        {"an option as the home directory", Home::Fixture, words("--home --aircraft 1 --pattern"), 2,
         {"--home", "--aircraft"}},
        {"an option as an inline value", Home::Fixture, words("--home=--aircraft --aircraft 1 --pattern"), 2,
         {"--home"}},
        {"an option as the aircraft", Home::Fixture, words("--home HOME --aircraft --pattern"), 2, {"--aircraft"}},
        {"no Aircraft.dat", Home::Empty, words("--home HOME --aircraft 0 --pattern"), 1,
         {"Aircraft.dat", "HOME", "--home"}},
        {"no navaid files", Home::NoNavaids, words("--home HOME --aircraft 1 --pattern"), 1,
         {"navaid file D.IDX", "HOME", "--home"}},
        {"no working route", Home::NoRoute, words("--home HOME --aircraft 1 --pattern"), 1,
         {"ROUTE.DAT", "HOME", "--home"}},
        {"no data directory", Home::Missing, words("--home HOME --aircraft 1 --pattern"), 1,
         {"HOME", "does not exist", "--home"}},
    };
    for (const auto& c : cases) {
        test::TempDir home;
        std::string directory = home.path();
        if (c.home == Home::Missing) directory += "nowhere/";
        if (c.home != Home::Empty && c.home != Home::Missing) test::writeFixture(home, test::waypointFixture());
        if (c.home == Home::NoNavaids)
            for (const std::string& name : listDataFiles(home.path(), ".IDX")) removeDataFile(home.path(), name);
        if (c.home == Home::NoRoute) removeDataFile(home.path(), "ROUTE.DAT");

        Args args = c.args;
        std::replace(args.begin(), args.end(), std::string("HOME"), directory);
        const CliRun result = run(args);
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
        for (std::string part : c.errorParts) {
            if (part == "HOME") part = directory;
            EXPECT_NE(result.err.find(part), std::string::npos) << c.name << ": " << result.err;
        }
        if (c.status == 0) {
            EXPECT_EQ(result.out, "DEF2MNO1.TXT\n") << c.name;
            continue;
        }
        EXPECT_EQ(result.out, "") << c.name;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << c.name << ": " << result.err;
        EXPECT_TRUE(listDataFiles(home.path(), ".TXT").empty()) << c.name;
    }
}

TEST(PlanCommand, ARouteIntoAMissingNavaidExitsOneAndWritesNothing) {
    test::TempDir home;
    test::PlanFixture fixture = test::waypointFixture();
    fixture.navaids.erase(fixture.navaids.begin() + 2);  // GHI, a waypoint, is gone
    test::writeFixture(home, fixture);
    const CliRun missing = plan(home, "--aircraft 1 --pattern");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("GHIGOLFHILLOH"), std::string::npos) << missing.err;
    EXPECT_TRUE(listDataFiles(home.path(), ".TXT").empty());
}

TEST(PlanCommand, HelpNamesEveryOption) {
    test::TempDir home;
    const CliRun help = plan(home, "--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--home", "--aircraft", "--vfr", "--altitude ", "--altitudes", "--winds",
                               "--departure-wind", "--destination-wind", "--pattern", "--descent-altitude"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // How winds are taken: magnetic directions, and how a forecast's true one is turned.
    for (const char* words : {"magnetic course", "subtracting an easterly variation", "adding a westerly one"})
        EXPECT_NE(help.out.find(words), std::string::npos) << words;
}

}  // namespace
}  // namespace korvelin
