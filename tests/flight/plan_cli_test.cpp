// korvelin-cli plan, run as the real program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "plan_fixtures.h"
#include "storage/data_paths.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

struct CliRun {
    int status;
    std::string out, err;
};

CliRun plan(const test::TempDir& home, const std::string& args) {
    test::TempDir io;
    const std::string command = std::string("'") + KORVELIN_CLI + "' plan --home '" + home.path() + "' " +
                                args + " >'" + io.file("out") + "' 2>'" + io.file("err") + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, io.readText("out"), io.readText("err")};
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
    const CliRun run = plan(home, kWaypointArgs);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "DEF2MNO1.TXT\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(home.readText("DEF2MNO1.TXT"), golden("waypoints_mph_scenery.TXT"));
    EXPECT_EQ(plan(home, kWaypointArgs).out, "DEF2MNO2.TXT\n");
}

TEST(PlanCommand, BadArgumentsExitTwoWithOneLineAndWriteNothing) {
    test::TempDir home;
    test::writeFixture(home, test::waypointFixture());
    const char* bad[] = {
        "--aircraft 1 --pattern --descent-altitude 1500",
        "--aircraft 1",
        "--pattern",
        "--aircraft x --pattern",
        "--aircraft 2 --pattern",  // Aircraft.dat holds two
        "--aircraft 1 --pattern --winds 27015",
        "--aircraft 1 --pattern --altitude 123456",
        "--aircraft 1 --pattern --winds 1/1,2/2,3/3,4/4,5/5",  // three legs take four
        "--aircraft 1 --pattern --altitudes 1,2,3",            // legs 2 and 3 only
        "--aircraft 1 --pattern --speed 5",
        "--aircraft 1 --pattern extra",
    };
    for (const char* args : bad) {
        const CliRun run = plan(home, args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.out, "") << args;
        EXPECT_FALSE(run.err.empty()) << args;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << args << ": " << run.err;
    }
    EXPECT_TRUE(listDataFiles(home.path(), ".TXT").empty());
}

TEST(PlanCommand, DataErrorsExitOneAndWriteNothing) {
    test::TempDir home;
    test::PlanFixture fixture = test::waypointFixture();
    fixture.navaids.erase(fixture.navaids.begin() + 2);  // GHI, a waypoint, is gone
    test::writeFixture(home, fixture);
    const CliRun missing = plan(home, "--aircraft 1 --pattern");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("GHIGOLFHILLOH"), std::string::npos) << missing.err;

    test::TempDir empty;
    const CliRun noFiles = plan(empty, "--aircraft 0 --pattern");
    EXPECT_EQ(noFiles.status, 1);
    EXPECT_NE(noFiles.err.find("Aircraft.dat"), std::string::npos) << noFiles.err;

    EXPECT_TRUE(listDataFiles(home.path(), ".TXT").empty());
    EXPECT_TRUE(listDataFiles(empty.path(), ".TXT").empty());
}

TEST(PlanCommand, HelpNamesEveryOption) {
    test::TempDir home;
    const CliRun run = plan(home, "--help");
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--home", "--aircraft", "--vfr", "--altitude ", "--altitudes", "--winds",
                               "--departure-wind", "--destination-wind", "--pattern", "--descent-altitude"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace korvelin
