// korvelin-cli export and import-route, run as the real program.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "exchange_fixture.h"
#include "storage/conversions.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using CliRun = test::ProgramRun;

using test::Args;
using test::words;

// Runs the built korvelin-cli program, so its exit status and its standard output and error are
// tested as a user would see them.
CliRun cli(const Args& args) { return test::runProgram(KORVELIN_CLI, args); }


// Every test gets its own empty home and output directories. SetUp puts the exchange fixture in
// home with the searched route as the working ROUTE.DAT, so a test can check that ROUTE.DAT is
// unchanged by comparing it with fixture.searched. Output files go to files, so an empty files
// directory means nothing was written.
class ExchangeCli : public ::testing::Test {
protected:
    void SetUp() override { test::writeExchangeHome(home, fixture, fixture.searched); }
    // Each export passes --altitude 5500; extra is split into words and appended after the fixed
    // arguments.
    Args exportTo(const std::string& format, const std::string& out, const std::string& extra = "") {
        return Args{"export", "--home", home.path(), "--format", format, "--altitude", "5500", "--out", out} +
               words(extra);
    }
    Args importFrom(const std::string& file, const std::string& extra = "") {
        return Args{"import-route", "--home", home.path(), file} + words(extra);
    }

    test::TempDir home, files;
    test::ExchangeFixture fixture = test::exchangeFixture();
};

// A file exported and then imported yields fixture.imported, not the searched route it came from,
// so the working route is rewritten after each pass so that the next format exports the same route
// again.
TEST_F(ExchangeCli, EachFormatExportedAndImportedGivesTheSameWorkingRoute) {
    for (const char* format : {"fms", "pln", "gpx"}) {
        const std::string out = files.file(std::string("route.") + format);
        const CliRun exported = cli(exportTo(format, out));
        EXPECT_EQ(exported.status, 0) << exported.err;
        EXPECT_EQ(exported.out, "KPAO to CYVR: 5 points written to " + out + "\n");
        const CliRun imported = cli(importFrom(out));
        EXPECT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(imported.out, "ROUTE.DAT: 5 waypoints, PAO to YVR\n");
        EXPECT_EQ(home.readBytes("ROUTE.DAT"), test::routeBytes(fixture.imported)) << format;
        test::writeExchangeHome(home, fixture, fixture.searched);  // the searched route again
    }
}

TEST_F(ExchangeCli, TheDatabasesAirportCodesNameTheAirportsBothWays) {
    // With the table, YVR's code is what it says, and only that code finds it again.
    home.writeBytes("SIMCODES.TAB", {'Y', 'V', 'R', '\t', 'B', 'C', '\t', 'X', 'Y', 'V', 'R', '\n'});
    const std::string out = files.file("route.fms");
    const CliRun exported = cli(exportTo("fms", out));
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_NE(files.readText("route.fms").find("\nADES XYVR\n"), std::string::npos) << files.readText("route.fms");
    const CliRun imported = cli(importFrom(out));
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(home.readBytes("ROUTE.DAT"), test::routeBytes(fixture.imported));
}

// A code the simulators could not read (a control character, too long) never reaches
// their files: its line is skipped, said on standard error, and YVR keeps its own name.
TEST_F(ExchangeCli, CodesThatAreNotPrintableOrTooLongAreSkippedAndSaid) {
    // A carriage return, a NUL, a vertical tab, 100000 characters and eight characters. The NUL
    // needs the length-taking constructor because a plain C string would end at it.
    const std::string bad[] = {std::string("YX\rR"), std::string("YX\0R", 4), std::string("YX\vR"),
                               std::string(100000, 'Y'), "XXYYVVRR"};
    for (const std::string& code : bad) {
        const std::string table = "# codes\nYVR\tBC\t" + code + "\nPAO\tCA\tKPAO\n";
        home.writeBytes("SIMCODES.TAB", std::vector<unsigned char>(table.begin(), table.end()));
        const std::string out = files.file("route.fms");
        const CliRun exported = cli(exportTo("fms", out));
        EXPECT_EQ(exported.status, 0) << exported.err;
        EXPECT_NE(exported.err.find("korvelin-cli export: SIMCODES.TAB: line 2 skipped: "), std::string::npos)
            << exported.err;
        const std::string fms = files.readText("route.fms");
        EXPECT_NE(fms.find("\nADES CYVR\n"), std::string::npos) << fms.substr(0, 200);
        EXPECT_EQ(fms.find(code), std::string::npos);
        const CliRun imported = cli(importFrom(out));
        EXPECT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(home.readBytes("ROUTE.DAT"), test::routeBytes(fixture.imported));
    }
}

// A point without a position that matches nothing is listed as having none.
TEST_F(ExchangeCli, AnUnmatchedPointWithoutAPositionIsSaidToHaveNone) {
    std::ifstream in(std::string(KORVELIN_EXCHANGE_FILES_DIR) + "msfs2024.pln", std::ios::binary);
    std::string plan(std::istreambuf_iterator<char>(in), {});
    // Each search starts again from the beginning; it ends because the replacement "QQQ" holds no
    // "OSI".
    for (std::size_t at = plan.find("OSI"); at != std::string::npos; at = plan.find("OSI")) plan.replace(at, 3, "QQQ");
    files.writeBytes("unknown.pln", std::vector<unsigned char>(plan.begin(), plan.end()));
    const CliRun run = cli(importFrom(files.file("unknown.pln"), "--skip-unmatched"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("  left out: QQQ, no position (line "), std::string::npos) << run.out;
    // A point that has no position must not be shown with zero coordinates.
    EXPECT_EQ(run.out.find("0.000000"), std::string::npos) << run.out;
}

TEST_F(ExchangeCli, WithoutHomeBothWorkInTheCurrentDirectory) {
    const std::string out = files.file("here.gpx");
    // The fourth argument of runProgram is the directory the program runs in; with no --home, both
    // commands read and write there.
    const CliRun exported = test::runProgram(KORVELIN_CLI, Args{"export", "--format", "gpx", "--out", out}, {}, home.path());
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "KPAO to CYVR: 5 points written to " + out + "\n");
    const CliRun imported = test::runProgram(KORVELIN_CLI, Args{"import-route", out}, {}, home.path());
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(home.readBytes("ROUTE.DAT"), test::routeBytes(fixture.imported));
}

TEST_F(ExchangeCli, AnFmsCountThatDisagreesIsSaidOnStandardError) {
    const std::string file = files.file("plan.fms");
    // NUMENR is the sixth line of the text, the line the warning names; the two points that follow
    // are still read and the run exits 0.
    const std::string text = "I\n1100 Version\nCYCLE 2612\nADEP KPAO\nADES CYVR\nNUMENR 3\n"
                             "1 KPAO ADEP 4 37.466667 -122.116667\n1 CYVR ADES 14 49.2 -123.183333\n";
    files.writeBytes("plan.fms", std::vector<unsigned char>(text.begin(), text.end()));
    const CliRun run = cli(importFrom(file));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "korvelin-cli import-route: " + file +
                           ":6: NUMENR announces 3 points but 2 follow; the 2 were read\n");
    EXPECT_EQ(run.out, "ROUTE.DAT: 2 waypoints, PAO to YVR\n");
}

TEST_F(ExchangeCli, ASavedRouteIsExportedByName) {
    test::writeExchangeHome(home, fixture, fixture.imported);
    const std::vector<unsigned char> saved = test::routeBytes(fixture.imported);
    home.writeBytes("PAO2YVR1.RTE", saved);
    home.writeBytes("ROUTE.DAT", {});  // an empty working route is not used
    // The route is named in lower case, while the saved file has an upper-case name, and the empty
    // working ROUTE.DAT is passed over.
    const CliRun run = cli(exportTo("gpx", files.file("saved.gpx"), " --route pao2yvr1.rte"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(files.readText("saved.gpx").find("<name>CYVR</name>"), std::string::npos);
}

// As map does, export takes the format from the file's ending (any letter case).
TEST_F(ExchangeCli, TheEndingOfOutPicksTheFormat) {
    for (const std::string format : {"fms", "pln", "gpx"}) {
        const std::string named = files.file("named." + format);
        const std::string ended = files.file("ended." + upperAscii(format));
        ASSERT_EQ(cli(exportTo(format, named)).status, 0);
        // With no --format, the upper-case ending of the --out file alone must give the same bytes
        // as the format named outright.
        const CliRun run = cli(Args{"export", "--home", home.path(), "--altitude", "5500", "--out", ended});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(files.readText("ended." + upperAscii(format)), files.readText("named." + format)) << format;
    }
}

// Every malformed command line exits 2, writes nothing to files and leaves the working route as
// the searched one.
TEST_F(ExchangeCli, BadArgumentsExitTwoAndWriteNothing) {
    const std::string out = files.file("x.fms");
    const Args exportHome{"export", "--home", home.path()};
    const Args importHome{"import-route", "--home", home.path()};
    const Args bad[] = {
        exportHome + Args{"--out", files.file("x.kml")},  // neither --format nor a known ending
        exportHome + Args{"--format", "kml", "--out", out},
        exportHome + words("--format fms"),
        exportHome + Args{"--format", "fms", "--altitude", "high", "--out", out},
        exportHome + Args{"--format", "pln", "--altitude", "40000", "--out", out},
        exportHome + Args{"--format", "gpx", "--altitudes", "32768", "--out", out},
        exportHome + Args{"--format", "fms", "--route", "../A.RTE", "--out", out},
        exportHome + Args{"--format", "fms", "--out", out, "extra"},
        importHome,
        importHome + words("a.fms b.fms"),
        importHome + words("--skip a.fms"),
    };
    for (const Args& args : bad) {
        const CliRun run = cli(args);
        EXPECT_EQ(run.status, 2) << args.shown();
        // The first newline must be the last character, so the error is a single line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << args.shown() << ": " << run.err;
    }
    EXPECT_TRUE(files.entries().empty());
    EXPECT_EQ(home.readBytes("ROUTE.DAT"), test::routeBytes(fixture.searched));
}

TEST_F(ExchangeCli, DataErrorsExitOneWithOneLineAndWriteNothing) {
    const std::string out = files.file("x.fms");
    files.writeBytes("bad.pln", {'<', 'g', 'p', 'x', '/', '>'});
    struct Case {
        Args args;
        const char* message;
    };
    test::TempDir empty;
    // Each case is a data error: a saved or working route that is missing, a file that is not a
    // flight plan, or a file that cannot be read.
    const Case cases[] = {
        {exportTo("fms", out, " --route NONE1.RTE"), "holds no saved route NONE1.RTE"},
        {Args{"export", "--home", empty.path(), "--format", "fms", "--out", out}, "holds no working route"},
        {importFrom(files.file("bad.pln")), "bad.pln:1: is not a flight plan of the simulator"},
        {importFrom(files.file("missing.gpx")), "missing.gpx: cannot be read"},
    };
    for (const Case& c : cases) {
        const CliRun run = cli(c.args);
        EXPECT_EQ(run.status, 1) << c.args.shown();
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
    // bad.pln, written by the test itself, is all that remains: no x.fms was written.
    EXPECT_EQ(files.entries(), (test::Args{"bad.pln"}));
    EXPECT_EQ(home.readBytes("ROUTE.DAT"), test::routeBytes(fixture.searched));
}

TEST_F(ExchangeCli, UnmatchedPointsAreListedAndRefusedUnlessSkipped) {
    const std::string gpx =
        "<gpx version=\"1.1\"><rte>\n"
        "<rtept lat=\"37.466667\" lon=\"-122.116667\"><name>KPAO</name></rtept>\n"
        "<rtept lat=\"37.9\" lon=\"-122.3\"><name>FIX1</name></rtept>\n"
        "<rtept lat=\"49.2\" lon=\"-123.183333\"><name>CYVR</name></rtept>\n"
        "</rte></gpx>\n";
    files.writeBytes("plan.gpx", std::vector<unsigned char>(gpx.begin(), gpx.end()));
    const CliRun refused = cli(importFrom(files.file("plan.gpx")));
    EXPECT_EQ(refused.status, 1);
    // Without --skip-unmatched, a single point with no navaid within 3 NM refuses the whole
    // import, and ROUTE.DAT keeps the searched route.
    EXPECT_NE(refused.err.find("1 of the 3 points match no navaid within 3 NM"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("  no navaid: FIX1 at 37.900000, -122.300000 (line 3)\n"), std::string::npos)
        << refused.err;
    EXPECT_EQ(home.readBytes("ROUTE.DAT"), test::routeBytes(fixture.searched));

    const CliRun skipped = cli(importFrom(files.file("plan.gpx"), " --skip-unmatched"));
    EXPECT_EQ(skipped.status, 0) << skipped.err;
    EXPECT_EQ(skipped.out,
              "ROUTE.DAT: 2 waypoints, PAO to YVR\n"
              "  left out: FIX1 at 37.900000, -122.300000 (line 3)\n");
    // The two matched points become exactly two route records.
    EXPECT_EQ(home.readBytes("ROUTE.DAT").size(), 2 * sizeof(RouteRecord));
}

// The altitude options of plan give the planned altitudes: leg 1 at 5,500 ft (which the
// 9 NM from PAO to OSI cannot reach in a climb), legs 3 and 4 at 7,500 ft; none gives 0.
TEST_F(ExchangeCli, AltitudeOptionsWriteThePlannedAltitudes) {
    // Each case gives the options, the expected CruisingAlt and the altitudes written at the
    // waypoints OSI, SF and 0Q9.
    const struct {
        const char* options;
        const char* cruise;
        std::vector<std::string> positions;  // OSI, SF, 0Q9
    } cases[] = {
        {" --altitude 5500 --altitudes ,7500", "7500", {"+005500.00", "+007500.00", "+007500.00"}},
        {" --altitude 5500", "5500", {"+005500.00", "+005500.00", "+005500.00"}},
        // Every leg is westbound, like the first: the VFR rule raises none.
        {" --vfr --altitude 4500", "4500", {"+004500.00", "+004500.00", "+004500.00"}},
        {"", "0", {"+000000.00", "+000000.00", "+000000.00"}},
    };
    for (const auto& c : cases) {
        const std::string out = files.file("route.pln");
        const CliRun run = cli(Args{"export", "--home", home.path(), "--format", "pln", "--out", out} + words(c.options));
        ASSERT_EQ(run.status, 0) << c.options << run.err;
        const std::string pln = files.readText("route.pln");
        EXPECT_NE(pln.find(std::string("<CruisingAlt>") + c.cruise + "</CruisingAlt>"), std::string::npos) << c.options;
        // From the OSI waypoint, each of the next three WorldPosition elements must end with the
        // expected ten characters, for example "+005500.00".
        std::size_t at = pln.find("<ATCWaypoint id=\"OSI\">");
        for (const std::string& position : c.positions) {
            at = pln.find("<WorldPosition>", at + 1);
            ASSERT_NE(at, std::string::npos);
            EXPECT_EQ(pln.substr(pln.find("</WorldPosition>", at) - 10, 10), position) << c.options;
        }
        // The departure keeps its altitude of 4 ft whatever the options say.
        EXPECT_NE(pln.find("+000004.00</DepartureLLA>"), std::string::npos) << c.options;
    }
    // A grouped number, a word in either option and a four-value list each exit 2 and write no
    // file.
    for (const char* bad : {" --altitude 4,500", " --altitude abc", " --altitudes 5500,abc", " --altitudes 1,2,3,4"}) {
        const CliRun run =
            cli(Args{"export", "--home", home.path(), "--format", "pln", "--out", files.file("bad.pln")} + words(bad));
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_FALSE(files.exists("bad.pln")) << bad;
    }
}

// Each subcommand's --help exits 0 and names all of that subcommand's options.
TEST_F(ExchangeCli, HelpNamesEveryOption) {
    const CliRun exportHelp = cli(words("export --help"));
    EXPECT_EQ(exportHelp.status, 0);
    for (const char* option : {"--home", "--route", "--format", "--altitude", "--altitudes", "--vfr", "--out"})
        EXPECT_NE(exportHelp.out.find(option), std::string::npos) << option;
    const CliRun importHelp = cli(words("import-route --help"));
    EXPECT_EQ(importHelp.status, 0);
    for (const char* option : {"--home", "--skip-unmatched"})
        EXPECT_NE(importHelp.out.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace korvelin
