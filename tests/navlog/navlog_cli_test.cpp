// korvelin-cli navlog, plan --navlog and map --out .png/.pdf, run as the real program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "map/map_labels.h"
#include "map/map_route.h"
#include "map/map_true_shape.h"
#include "navlog/navlog_pages.h"
#include "plan_fixtures.h"
#include "storage/route_files.h"
#include "support/program_run.h"
#include "support/records.h"
#include "support/temp_dir.h"
#include "ui/cairo/cairo_output.h"

namespace korvelin {
namespace {

using CliRun = test::ProgramRun;

using test::Args;

// Runs the built program named by KORVELIN_CLI with these arguments and returns its exit status
// and captured output, so every test here drives the real executable through its command line.
CliRun cli(const Args& args) { return test::runProgram(KORVELIN_CLI, args); }

// Flags shared by the plan and navlog runs below, split into separate arguments with test::words;
// with one fixed set of altitudes and winds, a run of the program and planAndReport on the same
// fixture give the same legs, so their numbers can be compared.
constexpr const char* kWaypointArgs =
    "--aircraft 1 --altitude 4500 --altitudes 0,2500 --winds 090/10 --destination-wind 360/10 "
    "--descent-altitude 1500";

// The text of a PDF as pdftotext reads it, or the error.
std::string pdfText(const std::string& pdf) {
    // With -layout, pdftotext keeps each table row on one line of text, and the output file "-"
    // sends the text to standard output, where ProgramRun captures it.
    const CliRun run = test::runProgram("pdftotext", {"-layout", pdf, "-"});
    // Returning the error as text, rather than failing here, lets the callers' find checks fail
    // and print pdftotext's message along with the text they searched.
    return run.status == 0 ? run.out : "pdftotext failed: " + run.err;
}

// The same fixture goes into two directories: home is used only by the program, and the in-process
// plan runs in direct. Anything planAndReport leaves behind stays out of home, which is then
// checked for report files.
TEST(NavlogCommand, ThePdfReadsBackWithThePlansNumbers) {
    test::TempDir home, direct;
    test::writeFixture(home, test::waypointFixture());
    test::writeFixture(direct, test::waypointFixture());
    const FlightPlan plan = test::planAndReport(direct, test::waypointFixture()).plan;

    // Args joins with +, so the navlog command, the shared flags and the page options become one
    // argument list; on success the program prints only the path it wrote.
    const CliRun run = cli(Args{"navlog", "--home", home.path()} + test::words(kWaypointArgs) +
                           Args{"--page", "a4", "--date", "2026-12-16", "--out", home.file("log.pdf")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, home.file("log.pdf") + "\n");
    // navlog writes the PDF alone; unlike plan (see DEF2MNO1.TXT further down), it must leave no
    // .TXT report in the data directory.
    for (const std::string& name : home.entries()) EXPECT_FALSE(name.ends_with(".TXT")) << "the log only: " << name;
    const std::string text = pdfText(home.file("log.pdf"));
    for (const std::string& expected :
         {std::string("NAVIGATION LOG DEF to MNO"), std::string("2026-12-16"), std::string("ALEXANDRA B. SMITHS"),
          std::string("DEP DEF DELTA, OH"), std::string("DEST MNO MIKE OSCAR, PA"), std::string("GOLF HILL"),
          std::string("110.2"), std::string("Top of climb"), std::string("Start of descent"),
          std::string("Reserve 30 min"), std::string("CHECKPOINT")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // Each leg's heading and cumulative time as the plan computed them.
    int minutes = 0;
    // The waypoint fixture has three legs, so n runs over legs 1 to 3 and indexes the plan's legs
    // at n - 1.
    for (std::size_t n = 1; n <= 3; ++n) {
        std::string heading = std::to_string(plan.legs.at(n - 1).headingMagDeg);
        // Headings appear on the page as three digits, so a heading of 95 is searched as "095".
        heading.insert(0, 3 - heading.size(), '0');
        EXPECT_NE(text.find(heading), std::string::npos) << "leg " << n << " heading " << heading;
        // The running total is shown as hours:minutes with two-digit minutes: 65 minutes becomes
        // "1:05" and 9 minutes becomes "0:09".
        minutes += plan.legs.at(n - 1).timeEnRouteMin;
        const std::string total = std::to_string(minutes / 60) + ":" + (minutes % 60 < 10 ? "0" : "") +
                                  std::to_string(minutes % 60);
        EXPECT_NE(text.find(total), std::string::npos) << "leg " << n << " total " << total;
    }
}

// Each case changes the fixture or adds arguments, then checks that its texts reach the PDF byte
// for byte and that the listed wrong renderings never appear.
TEST(NavlogCommand, TextShowsOnThePageAsWritten) {
    const std::string march = "17 M\xC3\xA4rz 2026";  // UTF-8, as typed on the command line
    // change edits the fixture before it is written; extra is appended to the command; shown must
    // each be found in the PDF's text, and notShown must not be.
    const struct {
        const char* name;
        std::function<void(test::PlanFixture&)> change;
        Args extra;
        std::vector<std::string> shown, notShown;
    } cases[] = {
        {"a date that is not ASCII", [](test::PlanFixture&) {}, Args{"--date", march}, {march}, {"M\xC3\x83"}},
        {"a NUL byte in a navaid's name",
         [](test::PlanFixture& f) {
             // The length-taking constructor keeps the embedded NUL, which a plain literal would
             // cut off at. The expected "DEL?TA, OH" shows the NUL drawn as '?', and "Elev 800 ft"
             // shows that the text after the name is still drawn.
             f.navaids[0].Name = std::string("DEL\0TA", 6);
             // The first route point is rebuilt from the renamed navaid, so the departure the
             // navlog prints is the record with the NUL in its name.
             f.route[0] = test::routePoint(f.navaids[0]);
         },
         {},
         {"DEL?TA, OH", "Elev 800 ft"},
         {}},
        {"a two-letter identifier on the map", [](test::PlanFixture&) {}, {}, {"JK"}, {"JKJ"}},
    };
    // Each case gets a fresh home and a fresh fixture, so a renamed navaid from one case cannot
    // reach the next; SCOPED_TRACE puts the case's name on every failure inside the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir home;
        test::PlanFixture fixture = test::waypointFixture();
        c.change(fixture);
        test::writeFixture(home, fixture);
        const CliRun run = cli(Args{"navlog", "--home", home.path()} + test::words(kWaypointArgs) + c.extra +
                               Args{"--out", home.file("log.pdf")});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string text = pdfText(home.file("log.pdf"));
        for (const std::string& expected : c.shown) EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
        for (const std::string& wrong : c.notShown) EXPECT_EQ(text.find(wrong), std::string::npos) << wrong << "\n" << text;
    }
}

// plan with --navlog writes its text report and the PDF in one run; --page kneeboard and --night
// are checked through the page size and the reserve.
TEST(NavlogCommand, PlanWithNavlogWritesTheReportAndTheLog) {
    test::TempDir home;
    test::writeFixture(home, test::waypointFixture());
    const CliRun run = cli(Args{"plan", "--home", home.path()} + test::words(kWaypointArgs) +
                           Args{"--navlog", home.file("k.pdf"), "--page", "kneeboard", "--night"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The report's path is printed first, then the log's. The report is named DEF2MNO1.TXT from
    // the route's two ends and the number 1, because no earlier report exists here.
    EXPECT_EQ(run.out, home.file("DEF2MNO1.TXT") + "\n" + home.file("k.pdf") + "\n");
    const std::string pdf = home.readText("k.pdf");
    // PDF sizes are in points of 1/72 inch, so 396 by 612 is a 5.5 by 8.5 inch kneeboard page.
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 396 612 ]"), std::string::npos);
    // --night raises the reserve to 45 minutes from the 30 the navlog command printed without it.
    EXPECT_NE(pdfText(home.file("k.pdf")).find("Reserve 45 min"), std::string::npos);
}

// Concatenates text times times; zero or a negative count gives an empty string.
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int k = 0; k < times; ++k) out += text;
    return out;
}

// Usage errors are expected to exit with 2 and failed writes with 1; a case with an empty err
// checks only the status.
TEST(NavlogCommand, BadArgumentsAndUnwritableFiles) {
    test::TempDir home;
    test::writeFixture(home, test::waypointFixture());
    const Args h = Args{"--home", home.path()} + test::words(kWaypointArgs);
    // A directory named like a PDF makes the output impossible to write without any permission
    // tricks.
    std::filesystem::create_directory(home.file("dir.pdf"));
    struct Case {
        Args args;
        int status;
        std::string err;
    };
    // The reserve of -5 and the ROUTE.DAT output are only required to be refused with status 2;
    // their exact messages are not pinned here.
    const Case cases[] = {
        {Args{"navlog"} + h, 2, "korvelin-cli navlog: missing option --out\n"},
        {Args{"navlog"} + h + test::words("--out x.pdf --page legal"), 2,
         "korvelin-cli navlog: option --page wants letter, a4 or kneeboard, not 'legal'\n"},
        {Args{"plan"} + h + test::words("--page a4"), 2,
         "korvelin-cli plan: option --page needs --navlog FILE.pdf\n"},
        {Args{"navlog"} + h + test::words("--out x.pdf --reserve -5"), 2, ""},
        {Args{"navlog"} + h + Args{"--out", home.file("dir.pdf")}, 1,
         "korvelin-cli navlog: " + home.file("dir.pdf") + " is a directory; nothing was written\n"},
        {Args{"plan"} + h + Args{"--navlog", home.file("dir.pdf")}, 1,
         "korvelin-cli plan: " + home.file("dir.pdf") + " is a directory; nothing was written\n"},
        {Args{"navlog"} + h + Args{"--out", home.file("ROUTE.DAT")}, 2, ""},
        // The date's limit counts characters: 30 two-byte ones are taken, 31 are not.
        {Args{"navlog"} + h + Args{"--out", home.file("d.pdf"), "--date", repeated("\xC3\xA4", 30)}, 0, ""},
        {Args{"navlog"} + h + Args{"--out", home.file("d.pdf"), "--date", repeated("\xC3\xA4", 31)}, 2,
         "korvelin-cli navlog: option --date: '" + repeated("\xC3\xA4", 31) + "' is longer than 30 characters\n"},
    };
    // All cases share one home, so the checks after the loop see the combined effect of every
    // refused or failed run.
    for (const Case& c : cases) {
        const CliRun run = cli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.shown() << "\n" << run.err;
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err) << c.args.shown();
        }
    }
    // No report was left behind by the plan whose log failed, and the route is whole.
    EXPECT_EQ(home.readBytes("ROUTE.DAT").size(), 5u * sizeof(RouteRecord));
    // The plan runs whose --navlog output failed must not have written their report either.
    for (const std::string& name : home.entries()) EXPECT_FALSE(name.ends_with(".TXT")) << name;
}

// Outputs that are files of the data directory, an input, or another output of the
// same command are refused before anything is computed or written.
TEST(NavlogCommand, OutputsThatAreOurFilesInputsOrEachOtherAreRefused) {
    // The data files get one-byte contents so that, at the end, any overwrite or truncation shows
    // up as a changed byte.
    test::TempDir home, elsewhere;
    test::writeFixture(home, test::waypointFixture());
    home.writeBytes("SIMCODES.TAB", {'S'});
    home.writeBytes("KORVELIN.BMP", {'B'});
    home.writeBytes("SFO2LAS1.TXT", {'T'});
    home.writeBytes(".korvelin.lock", {'L'});
    elsewhere.writeBytes("f.txt", {'F'});
    elsewhere.writeBytes("old.pdf", {'P'});
    // link.pdf is a second name for old.pdf, and codes.pdf, outside home, points at a data file
    // inside home; refusing both means outputs are compared after links are resolved.
    std::filesystem::create_symlink(elsewhere.file("old.pdf"), elsewhere.file("link.pdf"));
    std::filesystem::create_symlink(home.file("SIMCODES.TAB"), elsewhere.file("codes.pdf"));
    const Args h = Args{"--home", home.path()} + test::words(kWaypointArgs);
    struct Case {
        Args args;
        std::string says;
    };
    // Lower-case spellings are refused like upper-case ones, and NEW1.TXT is refused although no
    // such file exists; for each flag, the message names the option that was refused.
    const Case cases[] = {
        {Args{"navlog"} + h + Args{"--out", home.file("SIMCODES.TAB")},
         home.file("SIMCODES.TAB") + " is a data file"},
        {Args{"navlog"} + h + Args{"--out", home.file("simcodes.tab")}, "is a data file"},
        {Args{"navlog"} + h + Args{"--out", home.file(".korvelin.lock")}, "is a data file"},
        {Args{"navlog"} + h + Args{"--out", elsewhere.file("codes.pdf")}, "is a data file"},
        {Args{"plan"} + h + Args{"--navlog", home.file("KORVELIN.BMP")}, "option --navlog: "},
        {Args{"plan"} + h + Args{"--out", home.file("sfo2las1.txt")}, "option --out: "},
        {Args{"plan"} + h + Args{"--out", home.file("NEW1.TXT")}, "is a data file"},
        {Args{"plan"} + h + Args{"--navlog", elsewhere.file("x.pdf"), "--out", elsewhere.file("x.pdf")},
         "option --out: " + elsewhere.file("x.pdf") + " is also the output of --navlog"},
        {Args{"plan"} + h + Args{"--navlog", elsewhere.file("x.pdf"), "--out", elsewhere.path() + "./x.pdf"},
         "is also the output of --navlog"},
        {Args{"plan"} + h + Args{"--navlog", elsewhere.file("link.pdf"), "--out", elsewhere.file("old.pdf")},
         "is also the output of --navlog"},
        {Args{"navlog"} + h + Args{"--forecast", elsewhere.file("f.txt"), "--out", elsewhere.file("f.txt")},
         "option --out: " + elsewhere.file("f.txt") + " is also the input of --forecast"},
        {Args{"plan"} + h + Args{"--forecast", elsewhere.file("f.txt"), "--navlog", elsewhere.file("f.txt")},
         "is also the input of --forecast"},
    };
    // Taken before any run, so that every case, including ones that would create files, is checked
    // against the data directory's original contents.
    const std::vector<std::string> before = home.entries();
    for (const Case& c : cases) {
        const CliRun run = cli(c.args);
        // Every refusal here is a usage error (status 2), reported before any planning or writing
        // happens.
        EXPECT_EQ(run.status, 2) << c.args.shown() << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args.shown() << "\n" << run.err;
    }
    // No file was added to or removed from home, each planted file keeps its single byte, and
    // x.pdf was never created.
    EXPECT_EQ(home.entries(), before);
    EXPECT_EQ(home.readBytes("SIMCODES.TAB"), std::vector<unsigned char>{'S'});
    EXPECT_EQ(home.readBytes("KORVELIN.BMP"), std::vector<unsigned char>{'B'});
    EXPECT_EQ(home.readBytes("SFO2LAS1.TXT"), std::vector<unsigned char>{'T'});
    EXPECT_EQ(home.readBytes(".korvelin.lock"), std::vector<unsigned char>{'L'});
    EXPECT_EQ(elsewhere.readBytes("f.txt"), std::vector<unsigned char>{'F'});
    EXPECT_EQ(elsewhere.readBytes("old.pdf"), std::vector<unsigned char>{'P'});
    EXPECT_FALSE(elsewhere.exists("x.pdf"));
}

// plan --navlog writes the log and the report both or neither.
TEST(NavlogCommand, PlanWritesTheLogAndTheReportBothOrNeither) {
    // prepare sets up the failure in the two fresh directories and returns any extra arguments the
    // failing run needs.
    struct Case {
        const char* name;
        std::function<Args(const test::TempDir& home, const test::TempDir& elsewhere)> prepare;
        std::string says;
    };
    const Case cases[] = {
        {"a FIFO as --out",
         [](const test::TempDir&, const test::TempDir& elsewhere) {
             ::mkfifo(elsewhere.file("pipe").c_str(), 0644);
             // A FIFO given as the report's --out cannot be written as a regular file, so the run
             // must fail before the log is written.
             return Args{"--out", elsewhere.file("pipe")};
         },
         "is not a regular file"},
        {"every report name taken",
         [](const test::TempDir& home, const test::TempDir&) {
             // Fills every report name from DEF2MNO1.TXT to DEF2MNO9.TXT, leaving the plan no name
             // for its report.
             for (char n = '1'; n <= '9'; ++n) home.writeBytes(std::string("DEF2MNO") + n + ".TXT", {'r'});
             return Args{};
         },
         "No report name is free"},
    };
    for (const Case& c : cases) {
        test::TempDir home, elsewhere;
        test::writeFixture(home, test::waypointFixture());
        // An existing log with known bytes shows whether the failed run overwrote it.
        elsewhere.writeBytes("log.pdf", {'o', 'l', 'd'});
        const Args out = c.prepare(home, elsewhere);
        // The snapshots are taken after prepare, so the FIFO and the planted reports count as
        // files that were already there.
        const std::vector<std::string> homeBefore = home.entries();
        const std::vector<std::string> elsewhereBefore = elsewhere.entries();
        const CliRun run = cli(Args{"plan", "--home", home.path()} + test::words(kWaypointArgs) + out +
                               Args{"--navlog", elsewhere.file("log.pdf")});
        // These are failures found while writing (status 1), yet neither output may appear or
        // change.
        EXPECT_EQ(run.status, 1) << c.name << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << "\n" << run.err;
        EXPECT_EQ(elsewhere.readBytes("log.pdf"), (std::vector<unsigned char>{'o', 'l', 'd'})) << c.name;
        EXPECT_EQ(elsewhere.entries(), elsewhereBefore) << c.name;
        EXPECT_EQ(home.entries(), homeBefore) << c.name;
    }
}

TEST(MapCommand, WritesPngAndPdfPictures) {
    test::TempDir home;
    test::writeFixture(home, test::waypointFixture());
    // The picture is asked for at 640 by 480, which both the PNG and the PDF must carry.
    const Args h{"map", "--home", home.path(), "--size", "640x480"};
    ASSERT_EQ(cli(h + Args{"--out", home.file("m.png")}).status, 0);
    const std::string png = home.readText("m.png");
    // More than 24 bytes makes substr(16, 8) read a full header field rather than a short tail.
    ASSERT_GT(png.size(), 24u);
    // The fixed eight-byte signature every PNG file begins with.
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // In a PNG, bytes 16 to 23 are the IHDR chunk's width and height, each a four-byte big-endian
    // number.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\xe0", 8)) << "640 x 480";
    // The upper-case .PDF ending still selects PDF, so the ending is matched regardless of case.
    ASSERT_EQ(cli(h + Args{"--out", home.file("m.PDF")}).status, 0);
    const std::string pdf = home.readText("m.PDF");
    EXPECT_TRUE(pdf.starts_with("%PDF-"));
    // In the PDF, the requested size becomes the page's MediaBox in points.
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 640 480 ]"), std::string::npos);
    EXPECT_NE(pdfText(home.file("m.PDF")).find("GHI"), std::string::npos);
    // Any other ending is SVG, as before PNG and PDF came.
    ASSERT_EQ(cli(h + Args{"--out", home.file("m.map")}).status, 0);
    EXPECT_TRUE(home.readText("m.map").starts_with("<?xml"));
}

// The shipped data's route from San Francisco to Las Vegas: 68 points close together.
TEST(NavlogMap, NoTwoLabelsOverlapOnTheShippedSfoLasRoute) {
    test::TempDir home;
    // Imports the OurAirports CSV files for California and Nevada into a fresh home, so the route
    // below is built from real, crowded data.
    ASSERT_EQ(cli({"import", "ourairports", "--csv-dir", KORVELIN_OURAIRPORTS_DIR, "--regions", "US-CA,US-NV", "--home",
                  home.path()})
                  .status,
              0);
    // Finds and stores the SFO to LAS route in home, from which it is read back as a map route.
    const CliRun route = cli({"route", "--home", home.path(), "--from", "SFO", "--to", "LAS"});
    ASSERT_EQ(route.status, 0) << route.err;
    const MapRoute map =
        loadMapRoute(NavaidSnapshot::load(home.path()), WorkingRoute(home.path()).readAll());
    // More than 40 points makes the map dense enough for label collisions to be likely.
    ASSERT_GT(map.size(), 40u);
    for (const NavlogPage page : {NavlogPage::Kneeboard, NavlogPage::Letter}) {
        // The map box of the page at its label size, measured by the PDF's own fonts.
        const int width = static_cast<int>((pagePoints(page).width - 40.0) * kNavlogUnitsPerPoint);
        const MapProjection projection = projectTrueShape(map.coordinates, {width, width / 2}, 88);
        std::vector<PlacedLabel> placed;
        // The 1 by 1 PNG canvas is used only to measure text with the same cairo fonts the PDF
        // uses; nothing drawn on it is kept.
        ui::cairo::pngPicture({1, 1}, [&](ui::Canvas& canvas) {
            // 28 units is the 7-point floor the kneeboard test in navlog_test.cpp enforces.
            canvas.setFontSize(28, false);
            const LabelMetrics metrics{[&canvas](std::string_view s) { return canvas.textWidth(s); },
                                       canvas.fontHeight()};
            placed = placeLabels(routeLabelRequests(map, projection, 6), dotBoxes(projection, 6),
                                 {0, 0, width, width / 2}, metrics);
        });
        int waypoints = 0;
        // Every route record with a nonzero Waypoint must get a label, so placing fewer labels
        // than waypoints fails.
        for (const RouteRecord& r : map.records) waypoints += r.Waypoint != 0 ? 1 : 0;
        EXPECT_GE(placed.size(), static_cast<std::size_t>(waypoints));
        // Every pair of placed labels is compared, so a single overlap anywhere on the map is
        // reported with both texts.
        for (std::size_t i = 0; i < placed.size(); ++i)
            for (std::size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(placed[i].box.overlaps(placed[j].box))
                    << navlogPageName(page) << ": " << placed[i].shape.text << " and " << placed[j].shape.text;
    }
}

}  // namespace
}  // namespace korvelin
