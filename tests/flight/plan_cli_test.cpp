// korvelin-cli plan, run as the real program.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "plan_fixtures.h"
#include "storage/data_paths.h"
#include "storage/record_file.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using CliRun = test::ProgramRun;

using test::Args;
using test::words;

// Runs `korvelin-cli plan ARGS`.
CliRun run(const Args& args) { return test::runProgram(KORVELIN_CLI, Args{"plan"} + args); }

// Runs `plan` with `--home` set to the temporary directory, then the space-separated options from
// `options`. An argument that must keep a space, such as one with a leading blank, has to go
// through `run` with an explicit `Args` instead.
CliRun plan(const test::TempDir& home, const std::string& options) {
    return run(Args{"--home", home.path()} + words(options));
}

// Reads the whole golden report in binary mode, so line endings are compared byte for byte. The
// name is appended straight to KORVELIN_GOLDEN_DIR, so that directory must end with a separator. A
// file that cannot be opened reads as an empty string, and the comparison then fails instead of
// throwing.
std::string golden(const std::string& name) {
    std::ifstream in(std::string(KORVELIN_GOLDEN_DIR) + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// These options are shared by the naming test and the `--out` test, and both compare their reports
// with the same golden file. Changing any option here changes the expected report for both.
constexpr const char* kWaypointArgs =
    "--aircraft 1 --altitude 4500 --altitudes 0,2500 --winds 090/10 --destination-wind 360/10 "
    "--descent-altitude 1500";

// The report name is derived from the route (DEF2MNO) and a counter. The first run in an empty
// home gets 1, and the repeat run at the end must get 2, so an existing report is never
// overwritten.
TEST(PlanCommand, WritesTheReportAndPrintsItsName) {
    test::TempDir home;
    test::writeFixture(home, test::waypointFixture());
    const CliRun first = plan(home, kWaypointArgs);
    EXPECT_EQ(first.status, 0) << first.err;
    // Standard output carries nothing but the full path of the written report and a newline, so a
    // caller can read the file name from it.
    EXPECT_EQ(first.out, home.file("DEF2MNO1.TXT") + "\n");  // the whole path
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(home.readText("DEF2MNO1.TXT"), golden("waypoints_mph_scenery.TXT"));
    EXPECT_EQ(plan(home, kWaypointArgs).out, home.file("DEF2MNO2.TXT") + "\n");
}

// Warnings are one line each on standard error, before the plan is computed as entered;
// the exit status stays. plan and navlog without any cruise altitude stop instead, export
// writes its points at 0 ft and says so.
TEST(PlanCommand, WarningsGoToStandardErrorAndTheExitStatusStays) {
    test::TempDir home;
    test::writeFixture(home, test::twoRecordFixture());
    // The exact text of the low-altitude warning for the two-record fixture flown at 1,900 ft.
    // Several rows join it after their own command prefix.
    const std::string low =
        "warning: On leg 1, ABC to XYZ, the planned 1,900 ft is less than 1,000 ft above XYZ (elevation 1,200 ft): "
        "plan at least 2,200 ft.\n";
    const std::string descent =
        "warning: The descent has no height to lose: leg 1, ABC to XYZ, is flown at 1,900 ft, below the pattern "
        "altitude of 2,000 ft.\n";
    // `err` is the whole of standard error, compared exactly, so the order of the warnings and the
    // per-command prefix both matter.
    const struct {
        const char* name;
        Args args;
        int status;
        std::string err;
    } cases[] = {
        {"plan", words("plan --aircraft 1 --altitude 1900 --pattern"), 0,
         "korvelin-cli plan: " + low + "korvelin-cli plan: " + descent},
        {"navlog", words("navlog --aircraft 1 --altitude 1900 --pattern") + Args{"--out", home.file("log.pdf")}, 0,
         "korvelin-cli navlog: " + low + "korvelin-cli navlog: " + descent},
        {"a clean plan", words("plan --aircraft 1 --altitude 5500 --pattern"), 0, ""},
        {"navlog without a cruise altitude", words("navlog --aircraft 1 --pattern") + Args{"--out", home.file("x.pdf")},
         2,
         "korvelin-cli navlog: give a cruise altitude with --altitude FT (or --altitudes): without one every leg "
         "would be flown at 0 ft\n"},
        {"export without altitude options", Args{"export", "--format", "fms", "--out", home.file("a.fms")}, 0,
         "korvelin-cli export: warning: no altitude option is given: every point is written at 0 ft\n"},
        {"export too low", Args{"export", "--format", "fms", "--altitude", "1900", "--out", home.file("b.fms")}, 0,
         "korvelin-cli export: " + low},
        {"export off the VFR altitudes", Args{"export", "--format", "gpx", "--vfr", "--altitude", "6500", "--out",
                                              home.file("c.gpx")},
         0,
         "korvelin-cli export: warning: On leg 1, ABC to XYZ, the planned 6,500 ft does not follow the VFR rule for "
         "its magnetic course of 360 (odd thousands + 500): the nearest altitude that does is 7,500 ft.\n"},
    };
    for (const auto& c : cases) {
        Args args = c.args;
        // `--home` is inserted after the first argument because that argument is the subcommand
        // (plan, navlog or export), and the options must follow it.
        args.insert(args.begin() + 1, {"--home", home.path()});
        const CliRun result = test::runProgram(KORVELIN_CLI, args);
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
        EXPECT_EQ(result.err, c.err) << c.name;
    }
    // Only the failing navlog row uses x.pdf, so its absence shows the stopped command created no
    // file.
    EXPECT_FALSE(home.exists("x.pdf")) << "nothing written without an altitude";
}

// The command line's checks, run through the program. "HOME" in the arguments stands for
// the data directory of the row; every failing row writes nothing.
TEST(PlanCommand, ArgumentsAndDataFilesAreChecked) {
    // Each value picks how the row's data directory is prepared. Fixture is complete, NoNavaids
    // and NoRoute are the fixture minus some files, Empty has no files, and Missing names a
    // directory that is never created.
    enum class Home { Fixture, NoNavaids, NoRoute, Empty, Missing };
    const struct {
        const char* name;
        Home home;
        Args args;  // "HOME" is the directory
        int status;
        std::vector<std::string> errorParts;  // in the one error line; "HOME" is the directory
    } cases[] = {
        {"accepted: directions 0 to 360, speeds from 0", Home::Fixture,
         words("--home HOME --aircraft 1 --altitude 4500 --pattern --winds 360/0,000/99 --destination-wind 0/5"), 0,
         {}},
        {"no cruise altitude", Home::Fixture, words("--home HOME --aircraft 1 --pattern"), 2,
         {"give a cruise altitude with --altitude FT (or --altitudes)", "0 ft"}},
        {"cruise altitudes of 0 only", Home::Fixture,
         words("--home HOME --aircraft 1 --pattern --altitude 0 --altitudes 0,00"), 2, {"--altitude FT"}},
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
        {"altitude above the 16-bit limit", Home::Fixture, words("--home HOME --aircraft 1 --pattern --altitude 40000"), 2,
         {"--altitude", "40000", "32767 ft"}},
        {"leg altitude above the 16-bit limit", Home::Fixture,
         words("--home HOME --aircraft 1 --pattern --altitudes 5500,32768"), 2, {"--altitudes", "32768", "32767 ft"}},
        {"the highest altitude a plan holds", Home::Fixture,
         words("--home HOME --aircraft 1 --pattern --altitude 32767"), 0, {}},
        {"altitude with a thousands comma", Home::Fixture, words("--home HOME --aircraft 1 --pattern --altitude 4,500"), 2,
         {"'4,500' is not whole feet"}},
        {"altitude not a number", Home::Fixture, words("--home HOME --aircraft 1 --pattern --altitude abc"), 2,
         {"'abc' is not whole feet"}},
        {"leg altitude not a number", Home::Fixture, words("--home HOME --aircraft 1 --pattern --altitudes 5500,x"), 2,
         {"--altitudes", "'x'"}},
        {"descent altitude not a number", Home::Fixture, words("--home HOME --aircraft 1 --descent-altitude 1.5"), 2,
         {"--descent-altitude", "'1.5'"}},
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
    // Every row gets a fresh temporary directory, so no row sees files or reports left by an
    // earlier one.
    for (const auto& c : cases) {
        test::TempDir home;
        std::string directory = home.path();
        // `home.path()` ends in a separator, which is why names are appended directly. "nowhere/"
        // therefore names a subdirectory that does not exist.
        if (c.home == Home::Missing) directory += "nowhere/";
        // Empty and Missing get no files at all. Every other kind starts from the full waypoint
        // fixture and then has files removed.
        if (c.home != Home::Empty && c.home != Home::Missing) test::writeFixture(home, test::waypointFixture());
        // Removing every .IDX file leaves the route and aircraft in place, so the error must come
        // from the navaid lookup.
        if (c.home == Home::NoNavaids)
            for (const std::string& name : listDataFiles(home.path(), ".IDX")) removeDataFile(home.path(), name);
        if (c.home == Home::NoRoute) removeDataFile(home.path(), "ROUTE.DAT");

        Args args = c.args;
        // Only arguments that are exactly "HOME" are replaced. Rows such as `--home=--aircraft`
        // contain no such token and keep their text.
        std::replace(args.begin(), args.end(), std::string("HOME"), directory);
        const CliRun result = run(args);
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
        // `part` is copied so the "HOME" placeholder can be swapped for the row's directory
        // without touching the table.
        for (std::string part : c.errorParts) {
            if (part == "HOME") part = directory;
            EXPECT_NE(result.err.find(part), std::string::npos) << c.name << ": " << result.err;
        }
        // A successful row must print just the first report's path. `continue` skips the failure
        // checks below, which would not hold for it.
        if (c.status == 0) {
            EXPECT_EQ(result.out, directory + "DEF2MNO1.TXT\n") << c.name;
            continue;
        }
        EXPECT_EQ(result.out, "") << c.name;
        // The first newline must be the last character, so the error is a single line ending in a
        // newline.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << c.name << ": " << result.err;
        // The listing is of the temporary directory itself, even for Missing, so no row's failure
        // leaves a report there.
        EXPECT_TRUE(listDataFiles(home.path(), ".TXT").empty()) << c.name;
    }
}

TEST(PlanCommand, ARouteIntoAMissingNavaidExitsOneAndWritesNothing) {
    test::TempDir home;
    test::PlanFixture fixture = test::waypointFixture();
    // The fixture's third navaid is removed while the route still passes through it, so resolving
    // the route fails.
    fixture.navaids.erase(fixture.navaids.begin() + 2);  // GHI, a waypoint, is gone
    test::writeFixture(home, fixture);
    const CliRun missing = plan(home, "--aircraft 1 --pattern");
    EXPECT_EQ(missing.status, 1);
    // The error must contain this text, which is taken from the removed navaid's record in the
    // fixture.
    EXPECT_NE(missing.err.find("GHIGOLFHILLOH"), std::string::npos) << missing.err;
    EXPECT_TRUE(listDataFiles(home.path(), ".TXT").empty());
}

// --out: the report goes to the file or to standard output, never under a free name.
TEST(PlanCommand, OutWritesTheReportToTheFileOrStandardOutput) {
    // A second directory keeps the `--out` targets apart from the data directory, so both can be
    // checked for stray files afterwards.
    test::TempDir home;
    test::TempDir elsewhere;
    test::writeFixture(home, test::waypointFixture());
    const std::string report = golden("waypoints_mph_scenery.TXT");
    const struct {
        std::string out;  // the --out value
        // `errPart` is searched for in standard error. The empty string is found at position 0 in
        // any text, so rows with "" place no demand on the error.
        int status;
        std::string stdoutText;
        std::string errPart;
    } cases[] = {
        {"-", 0, report, ""},
        {elsewhere.file("plan.txt"), 0, elsewhere.file("plan.txt") + "\n", ""},
        {elsewhere.file("plan.txt"), 0, elsewhere.file("plan.txt") + "\n", ""},  // replaced whole
        {elsewhere.file("no/such/dir/plan.txt"), 1, "", "no/such/dir/plan.txt"},
    };
    for (const auto& c : cases) {
        const CliRun result = run(Args{"--home", home.path()} + words(kWaypointArgs) + Args{"--out", c.out});
        EXPECT_EQ(result.status, c.status) << c.out << ": " << result.err;
        EXPECT_EQ(result.out, c.stdoutText) << c.out;
        EXPECT_NE(result.err.find(c.errPart), std::string::npos) << c.out << ": " << result.err;
        // Only rows that wrote a file are compared with the golden report. The "-" row already
        // checked the report on standard output.
        if (c.status == 0 && c.out != "-") {
            EXPECT_EQ(elsewhere.readText("plan.txt"), report);
        }
    }
    // With `--out` given, no report may appear in the data directory under a generated name.
    EXPECT_TRUE(listDataFiles(home.path(), ".TXT").empty());
    // After all rows, `elsewhere` holds only plan.txt, so the failed write left nothing behind.
    EXPECT_EQ(elsewhere.entries(), std::vector<std::string>{"plan.txt"});
}

// korvelin-cli aircraft: the list that `plan --aircraft N` counts in.
TEST(AircraftCommand, ListsTheAircraftNumberedFromZero) {
    // Fixture is the two-aircraft waypoint fixture, Hostile is one record with control characters,
    // Empty is an Aircraft.dat with no records, and Missing has no file.
    enum class File { Fixture, Hostile, Empty, Missing };
    const struct {
        const char* name;
        File file;
        const char* args;  // after "aircraft"; HOME is the data directory
        int status;
        std::string out;
        std::string errPart;
    } cases[] = {
        {"the list", File::Fixture, "--home HOME", 0,
         "0\tN12345\tCESSNA 172\t80\t120\t100\tknots\n"
         "1\tN9876X\tPIPER CHEROKEE 140\t70\t100\t90\tMPH\n",
         ""},
        {"the current directory without --home", File::Fixture, "", 0,
         "0\tN12345\tCESSNA 172\t80\t120\t100\tknots\n"
         "1\tN9876X\tPIPER CHEROKEE 140\t70\t100\t90\tMPH\n",
         ""},
        {"bytes of the file escaped", File::Hostile, "--home HOME", 0,
         "0\tN1\\x1b]0;X\\x07\tTAB\\x09TYPE\t\t\t\tknots\n", ""},
        {"no aircraft", File::Empty, "--home HOME", 0, "Aircraft.dat in HOME holds no aircraft\n", ""},
        {"no Aircraft.dat", File::Missing, "--home HOME", 1, "", "Aircraft.dat is missing in HOME"},
        {"a stray argument", File::Fixture, "--home HOME 1", 2, "", "unexpected argument '1'"},
        {"an unknown option", File::Fixture, "--home HOME --all", 2, "", "--all"},
    };
    for (const auto& c : cases) {
        test::TempDir home;
        if (c.file == File::Fixture) test::writeFixture(home, test::waypointFixture());
        // A file with zero records exists but lists nothing. It still exits 0 with an explanatory
        // line on standard output.
        if (c.file == File::Empty) writeAllRecords<AircraftRecord>(home.file("Aircraft.dat"), {});
        // The escape, the bell and the tab in these fields must come out escaped as \x sequences.
        // If they came out raw, they would reach the terminal and break the tab-separated columns.
        if (c.file == File::Hostile) {
            AircraftRecord hostile{};
            hostile.nNumber = "N1\x1b]0;X\x07";
            hostile.type = "TAB\tTYPE";
            hostile.speedUnit = kSpeedUnitKnots;
            writeAllRecords(home.file("Aircraft.dat"), std::vector<AircraftRecord>{hostile});
        }
        // Replaces every "HOME" in an expected text with the row's directory. The search restarts
        // from the front after each replacement.
        const auto withHome = [&home](std::string text) {
            for (std::size_t at; (at = text.find("HOME")) != std::string::npos;) text.replace(at, 4, home.path());
            return text;
        };
        Args args = Args{"aircraft"} + words(c.args);
        std::replace(args.begin(), args.end(), std::string("HOME"), home.path());
        // The home directory is also passed as the program's working directory. The row without
        // `--home` relies on this to find Aircraft.dat.
        const CliRun result = test::runProgram(KORVELIN_CLI, args, {}, home.path());
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
        EXPECT_EQ(result.out, withHome(c.out)) << c.name;
        if (c.status == 0) {
            EXPECT_EQ(result.err, "") << c.name;
        }
        // An empty `errPart` is found in any text, so successful rows check standard error only
        // through the emptiness test above.
        EXPECT_NE(result.err.find(withHome(c.errPart)), std::string::npos) << c.name << ": " << result.err;
    }
    // The help text must say that numbering starts at record 0, matching the first column of the
    // list.
    const CliRun help = test::runProgram(KORVELIN_CLI, words("aircraft --help"));
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("record 0 is the first"), std::string::npos) << help.out;
}

TEST(PlanCommand, HelpNamesEveryOption) {
    test::TempDir home;
    const CliRun help = plan(home, "--help");
    EXPECT_EQ(help.status, 0);
    // "--altitude " keeps its trailing space so that it is not satisfied by "--altitudes" alone.
    for (const char* option : {"--home", "--aircraft", "--vfr", "--altitude ", "--altitudes", "--winds",
                               "--departure-wind", "--destination-wind", "--pattern", "--descent-altitude", "--out"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // How winds are taken: magnetic directions, and how a forecast's true one is turned.
    for (const char* words : {"magnetic course", "subtracting an easterly variation", "adding a westerly one"})
        EXPECT_NE(help.out.find(words), std::string::npos) << words;
}

}  // namespace
}  // namespace korvelin
