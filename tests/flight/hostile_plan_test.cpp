// korvelin-cli plan with damaged data files and hostile arguments, run as the real program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "plan_fixtures.h"
#include "storage/data_paths.h"
#include "storage/record_file.h"
#include "support/program_run.h"
#include "support/records.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using CliRun = test::ProgramRun;

// `korvelin-cli plan --home HOME ARGS`, its output to `out` (a file name, or a path such
// as /dev/full) and its errors captured.
CliRun plan(const test::TempDir& home, const std::string& args, const std::string& out = {}) {
    // The subcommand and --home always come first and the caller's words follow them, so a case's
    // flags can never end up ahead of the home directory; `out` is passed through unchanged for
    // the output.
    return test::runProgram(KORVELIN_CLI, test::Args{"plan", "--home", home.path()} + test::words(args),
                            out);
}

// 31 points alternating between 0N 0W and 0N 179W: 30 legs of 10,740 NM each.
test::PlanFixture longRoute() {
    // Starting from the two-record fixture keeps its aircraft and other files; only the navaids
    // and the route are replaced below.
    test::PlanFixture f = test::twoRecordFixture();
    const NavaidRecord east = test::navaid("AAA", "ALPHA", "NY", "A", 0, 0, 0, 0);
    // Both points lie on the equator and are 179 degrees of longitude apart, so each leg is 179 ×
    // 60 = 10,740 NM.
    const NavaidRecord west = test::navaid("BBB", "BRAVO", "NY", "A", 0, 0, 179, 0);
    f.navaids = {east, west};
    f.route.clear();
    // k runs from 0 to 30 inclusive, giving 31 points and 30 legs. Even k is the east point, so
    // the route alternates and ends where it began.
    for (int k = 0; k <= 30; ++k) f.route.push_back(test::routePoint(k % 2 == 0 ? east : west));
    return f;
}

TEST(HostilePlan, DamagedDataIsRefusedAndNothingIsWritten) {
    using Change = std::function<void(test::PlanFixture&)>;
    const struct {
        const char* name;
        Change change;
        const char* args;
        int status;
        // The text searched for in the error output. For the escape case it is the key with its
        // control bytes written out as \x sequences, so the raw bytes must not reach the terminal.
        const char* errorPart;
    } cases[] = {
        {"every airspeed 0", [](auto& f) { for (auto& ias : f.aircraft.ias) ias = "0"; }, "", 1,
         "CRUISE INDICATED AIRSPEED for the CESSNA 172 has not been entered or is zero"},
        {"cruise airspeed 00", [](auto& f) { f.aircraft.ias[1] = "00"; }, "", 1,
         "CRUISE INDICATED AIRSPEED for the CESSNA 172 is not a positive number"},
        {"climb rate -1", [](auto& f) { f.aircraft.climbRate = "-1"; }, "", 1, "CLIMB RATE"},
        {"takeoff rate empty", [](auto& f) { f.aircraft.takeoffRate = ""; }, "", 1, "TAKEOFF RATE"},
        {"takeoff airspeed x", [](auto& f) { f.aircraft.ias[0] = "x"; }, "", 1, "TAKEOFF INDICATED AIRSPEED"},
        {"first point not a waypoint", [](auto& f) { f.route.front().Waypoint = 0; }, "", 1,
         "first point is not a waypoint"},
        {"last point not a waypoint",
         [](auto& f) {
             // The first point is copied and only the copy loses its waypoint flag, so the first
             // point stays valid and only the last one can be blamed.
             f.route.push_back(f.route.front());
             f.route.back().Waypoint = 0;
         },
         "", 1, "last point is not a waypoint"},
        {"altitude 99999", [](auto&) {}, "--altitude 99999", 2, "above 32767 ft"},
        {"leg altitude -1", [](auto&) {}, "--altitude 4500 --altitudes -1", 2, "'-1' is not whole feet"},
        {"altitude 4500 accepted", [](auto&) {}, "--altitude 4500", 0, ""},
        {"an altitude of letters is refused, not flown at 0 ft", [](auto&) {}, "--altitude ÄÖÜ", 2,
         "'ÄÖÜ' is not whole feet"},
        {"six digits do not fit five", [](auto&) {}, "--altitude 000001", 2, "longer than 5 characters"},
        {"repeated flag", [](auto&) {}, "--vfr --vfr", 2, "--vfr given twice"},
        {"a route key holding a terminal escape", [](auto& f) { f.route.back().Key = "X\x1b]0;owned\x07Y"; }, "",
         1, "X\\x1b]0;owned\\x07Y"},
    };
    for (const auto& c : cases) {
        // Each case gets its own directory, so a report written by one case cannot be counted in
        // another.
        test::TempDir home;
        test::PlanFixture fixture = test::twoRecordFixture();
        c.change(fixture);
        test::writeFixture(home, fixture);
        const CliRun result = plan(home, std::string("--aircraft 1 --pattern ") + c.args);
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
        // In the accepted case errorPart is empty; find("") returns 0, so this check always passes
        // there.
        EXPECT_NE(result.err.find(c.errorPart), std::string::npos) << c.name << ": " << result.err;
        // A successful plan writes exactly one .TXT report; a refused one writes none.
        EXPECT_EQ(listDataFiles(home.path(), ".TXT").size(), c.status == 0 ? 1u : 0u) << c.name;
        if (c.status != 0) {
            // The first newline must be the last character, so a refusal is reported on a single
            // line.
            EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << c.name << ": " << result.err;
        }
    }
}

TEST(HostilePlan, HomeAndAircraftFileProblemsAreNamed) {
    const struct {
        const char* name;
        std::function<std::string(const test::TempDir&)> home;  // the --home value
        const char* errorPart;
    } cases[] = {
        {"empty Aircraft.dat",
         [](const test::TempDir& d) {
             test::writeFixture(d, test::twoRecordFixture());
             // The complete fixture is written first, then Aircraft.dat is overwritten with zero
             // records, so only that file is at fault.
             writeAllRecords<AircraftRecord>(d.file("Aircraft.dat"), {});
             return d.path();
         },
         "holds no aircraft"},
        {"--home names a file",
         [](const test::TempDir& d) {
             d.writeBytes("file", {'x'});
             // --home names an existing one-byte regular file, not a directory.
             return d.file("file");
         },
         "is not a directory"},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        const std::string home = c.home(dir);
        // The home path comes from the case itself, so the program is run directly rather than
        // through plan().
        const CliRun run = test::runProgram(KORVELIN_CLI, {"plan", "--home", home, "--aircraft", "0", "--pattern"});
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << c.name << ": " << run.err;
    }
}

TEST(HostilePlan, AnEmptyDirectoryOptionIsAUsageError) {
    // Two forms of an empty value: a separate empty argument, and the joined form with nothing
    // after '='. Both must give the usage status 2.
    const test::Args homes[] = {{"--home", ""}, {"--home="}};
    for (const test::Args& home : homes) {
        const CliRun run =
            test::runProgram(KORVELIN_CLI, test::Args{"plan"} + home + test::words("--aircraft 0 --pattern"));
        EXPECT_EQ(run.status, 2) << home.front();
        EXPECT_NE(run.err.find("--home needs a directory"), std::string::npos) << run.err;
    }
}

// A path the system cannot take is named cut short, never "file access denied".
TEST(HostilePlan, APathTooLongSaysSo) {
    test::TempDir deep;
    std::string longHome = deep.path();  // an existing directory whose data files' paths are too long
    while (longHome.size() < 4085) longHome += std::string(std::min<std::size_t>(200, 4085 - longHome.size()), 'd') + "/";
    std::filesystem::create_directories(longHome);
    const struct {
        const char* name;
        std::string home;
        int status;
        const char* errorPart;
    } cases[] = {
        {"a --home of 5000 characters", "/tmp/" + std::string(5000, 'a'), 2,
         "option --home: path too long (a name of over 255 bytes or over 4095 bytes in all): /tmp/aaa"},
        {"a name over 255 bytes", deep.path() + std::string(256, 'n'), 2, "option --home: path too long"},
        {"data files beyond 4095 bytes", longHome, 1, "Run-time error 3: path not found (path too long) in /"},
    };
    for (const auto& c : cases) {
        const CliRun run =
            test::runProgram(KORVELIN_CLI, {"plan", "--home", c.home, "--aircraft", "0", "--pattern"});
        const std::string& err = run.err;
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_NE(err.find(c.errorPart), std::string::npos) << c.name << ": " << err;
        // Every long path is shortened with "..." and the whole message stays under 400 bytes.
        EXPECT_NE(err.find("..."), std::string::npos) << c.name << ": " << err;
        EXPECT_LT(err.size(), 400u) << c.name;
    }
}

TEST(HostilePlan, ThirtyLongLegsAreTotalledBeyondSixteenBits) {
    test::TempDir home;
    test::writeFixture(home, longRoute());
    const CliRun result = plan(home, "--aircraft 1 --altitude 5500 --pattern");
    ASSERT_EQ(result.status, 0) << result.err;
    // plan prints the report's whole path.
    const std::string report =
        home.readText(std::filesystem::path(result.out.substr(0, result.out.size() - 1)).filename().string());
    // 30 legs × 10,740 NM = 322,200, well above 65,535, so a 16-bit total would show a wrong
    // figure.
    EXPECT_NE(report.find("Distance: 322200"), std::string::npos) << report;
}

TEST(HostilePlan, ADamagedSetupCountsAsMissing) {
    test::TempDir home;
    test::writeFixture(home, test::twoRecordFixture());
    // The empty setup.dat still lets the plan succeed, with a warning that names the file as
    // damaged.
    home.writeBytes("setup.dat", {});  // a write cut short by a full disk
    const CliRun result = plan(home, "--aircraft 1 --altitude 5500 --pattern");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("setup.dat"), std::string::npos);
    EXPECT_NE(result.err.find("damaged"), std::string::npos);
}

TEST(HostilePlan, AReportNameThatCannotBePrintedIsAFailure) {
    test::TempDir home;
    test::writeFixture(home, test::twoRecordFixture());
    // Writing to /dev/full fails, so the report name cannot be printed, and that must turn the run
    // into status 1.
    const CliRun result = plan(home, "--aircraft 1 --altitude 5500 --pattern", "/dev/full");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("could not be printed"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace korvelin
