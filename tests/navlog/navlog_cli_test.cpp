// korvelin-cli navlog, plan --navlog and map --out .png/.pdf, run as the real program.
#include <gtest/gtest.h>

#include <filesystem>

#include "map/map_labels.h"
#include "map/map_route.h"
#include "map/map_true_shape.h"
#include "navlog/navlog_pages.h"
#include "plan_fixtures.h"
#include "storage/route_files.h"
#include "support/program_run.h"
#include "support/temp_dir.h"
#include "ui/cairo/cairo_output.h"

namespace korvelin {
namespace {

using CliRun = test::ProgramRun;

using test::Args;

CliRun cli(const Args& args) { return test::runProgram(KORVELIN_CLI, args); }

constexpr const char* kWaypointArgs =
    "--aircraft 1 --altitude 4500 --altitudes 0,2500 --winds 090/10 --destination-wind 360/10 "
    "--descent-altitude 1500";

// The text of a PDF as pdftotext reads it, or the error.
std::string pdfText(const std::string& pdf) {
    const CliRun run = test::runProgram("pdftotext", {"-layout", pdf, "-"});
    return run.status == 0 ? run.out : "pdftotext failed: " + run.err;
}

TEST(NavlogCommand, ThePdfReadsBackWithThePlansNumbers) {
    test::TempDir home, direct;
    test::writeFixture(home, test::waypointFixture());
    test::writeFixture(direct, test::waypointFixture());
    const FlightPlan plan = test::planAndReport(direct, test::waypointFixture()).plan;

    const CliRun run = cli(Args{"navlog", "--home", home.path()} + test::words(kWaypointArgs) +
                           Args{"--page", "a4", "--date", "2026-12-16", "--out", home.file("log.pdf")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, home.file("log.pdf") + "\n");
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
    for (std::size_t n = 1; n <= 3; ++n) {
        std::string heading = std::to_string(computedLeg(plan, n).headingMagDeg);
        heading.insert(0, 3 - heading.size(), '0');
        EXPECT_NE(text.find(heading), std::string::npos) << "leg " << n << " heading " << heading;
        minutes += computedLeg(plan, n).timeEnRouteMin;
        const std::string total = std::to_string(minutes / 60) + ":" + (minutes % 60 < 10 ? "0" : "") +
                                  std::to_string(minutes % 60);
        EXPECT_NE(text.find(total), std::string::npos) << "leg " << n << " total " << total;
    }
}

TEST(NavlogCommand, PlanWithNavlogWritesTheReportAndTheLog) {
    test::TempDir home;
    test::writeFixture(home, test::waypointFixture());
    const CliRun run = cli(Args{"plan", "--home", home.path()} + test::words(kWaypointArgs) +
                           Args{"--navlog", home.file("k.pdf"), "--page", "kneeboard", "--night"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, home.file("DEF2MNO1.TXT") + "\n" + home.file("k.pdf") + "\n");
    const std::string pdf = home.readText("k.pdf");
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 396 612 ]"), std::string::npos);
    EXPECT_NE(pdfText(home.file("k.pdf")).find("Reserve 45 min"), std::string::npos);
}

TEST(NavlogCommand, BadArgumentsAndUnwritableFiles) {
    test::TempDir home;
    test::writeFixture(home, test::waypointFixture());
    const Args h = Args{"--home", home.path()} + test::words(kWaypointArgs);
    std::filesystem::create_directory(home.file("dir.pdf"));
    struct Case {
        Args args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {Args{"navlog"} + h, 2, "korvelin-cli navlog: missing option --out\n"},
        {Args{"navlog"} + h + test::words("--out x.pdf --page legal"), 2,
         "korvelin-cli navlog: option --page wants letter, a4 or kneeboard, not 'legal'\n"},
        {Args{"plan"} + h + test::words("--page a4"), 2, "korvelin-cli plan: option --page needs --navlog FILE.pdf\n"},
        {Args{"navlog"} + h + test::words("--out x.pdf --reserve -5"), 2, ""},
        {Args{"navlog"} + h + Args{"--out", home.file("dir.pdf")}, 1,
         "korvelin-cli navlog: " + home.file("dir.pdf") + " is a directory; nothing was written\n"},
        {Args{"plan"} + h + Args{"--navlog", home.file("dir.pdf")}, 1,
         "korvelin-cli plan: " + home.file("dir.pdf") + " is a directory; nothing was written\n"},
        {Args{"navlog"} + h + Args{"--out", home.file("ROUTE.DAT")}, 1, ""},
    };
    for (const Case& c : cases) {
        const CliRun run = cli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.shown() << "\n" << run.err;
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err) << c.args.shown();
        }
    }
    // No report was left behind by the plan whose log failed, and the route is whole.
    EXPECT_EQ(home.readBytes("ROUTE.DAT").size(), 5u * sizeof(RouteRecord));
    for (const std::string& name : home.entries()) EXPECT_FALSE(name.ends_with(".TXT")) << name;
}

TEST(MapCommand, WritesPngAndPdfPictures) {
    test::TempDir home;
    test::writeFixture(home, test::waypointFixture());
    const Args h{"map", "--home", home.path(), "--size", "640x480"};
    ASSERT_EQ(cli(h + Args{"--out", home.file("m.png")}).status, 0);
    const std::string png = home.readText("m.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\xe0", 8)) << "640 x 480";
    ASSERT_EQ(cli(h + Args{"--out", home.file("m.PDF")}).status, 0);
    const std::string pdf = home.readText("m.PDF");
    EXPECT_TRUE(pdf.starts_with("%PDF-"));
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 640 480 ]"), std::string::npos);
    EXPECT_NE(pdfText(home.file("m.PDF")).find("GHI"), std::string::npos);
    // Any other ending is SVG, as before PNG and PDF came.
    ASSERT_EQ(cli(h + Args{"--out", home.file("m.map")}).status, 0);
    EXPECT_TRUE(home.readText("m.map").starts_with("<?xml"));
}

// The shipped data's route from San Francisco to Las Vegas: 68 points close together.
TEST(NavlogMap, NoTwoLabelsOverlapOnTheShippedSfoLasRoute) {
    test::TempDir home;
    ASSERT_EQ(cli({"import", "ourairports", "--csv-dir", KORVELIN_OURAIRPORTS_DIR, "--regions", "US-CA,US-NV", "--home",
                  home.path()})
                  .status,
              0);
    const CliRun route = cli({"route", "--home", home.path(), "--from", "SFO", "--to", "LAS"});
    ASSERT_EQ(route.status, 0) << route.err;
    const MapRoute map =
        loadMapRoute(NavaidSnapshot::load(home.path()), WorkingRoute(home.path()).readAll());
    ASSERT_GT(map.size(), 40u);
    for (const NavlogPage page : {NavlogPage::Kneeboard, NavlogPage::Letter}) {
        // The map box of the page at its label size, measured by the PDF's own fonts.
        const int width = static_cast<int>((pagePoints(page).width - 40.0) * kNavlogUnitsPerPoint);
        const MapProjection projection = projectTrueShape(map.coordinates, {width, width / 2}, 88);
        std::vector<PlacedLabel> placed;
        ui::cairo::pngPicture({1, 1}, [&](ui::Canvas& canvas) {
            canvas.setFontSize(28, false);
            const LabelMetrics metrics{[&canvas](std::string_view s) { return canvas.textWidth(s); },
                                       canvas.fontHeight()};
            placed = placeLabels(routeLabelRequests(map.records, projection, 6), dotBoxes(projection, 6),
                                 {0, 0, width, width / 2}, metrics);
        });
        int waypoints = 0;
        for (const RouteRecord& r : map.records) waypoints += r.Waypoint != 0 ? 1 : 0;
        EXPECT_GE(placed.size(), static_cast<std::size_t>(waypoints));
        for (std::size_t i = 0; i < placed.size(); ++i)
            for (std::size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(placed[i].box.overlaps(placed[j].box))
                    << navlogPageName(page) << ": " << placed[i].shape.text << " and " << placed[j].shape.text;
    }
}

}  // namespace
}  // namespace korvelin
