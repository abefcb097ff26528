// The navigation log: its rows read from the plan, the fuel plan, and its pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <utility>

#include <map>

#include "flight/geometry.h"
#include "storage/conversions.h"
#include "storage/navaid_conversion.h"
#include "navlog/navlog_data.h"
#include "navlog/navlog_pages.h"
#include "plan_fixtures.h"
#include "support/records.h"
#include "support/recording_canvas.h"

namespace korvelin {
namespace {

// Plans a fixture once in its own temp home and keeps everything makeNavlog needs. The members are
// declared in the order the constructor body uses them: the fixture and home exist before the plan
// is computed and the route loaded.
struct Planned {
    test::PlanFixture fixture;
    test::TempDir home;
    FlightPlan plan;
    FlightRoute route;
    explicit Planned(test::PlanFixture f) : fixture(std::move(f)) {
        test::writeFixture(home, fixture);
        plan = test::planAndReport(home, fixture).plan;
        route = loadFlightRoute(NavaidSnapshot::load(home.path()), fixture.route);
    }
    // The default options give the date and a 30-minute reserve; tests change plan or fixture
    // after construction to feed makeNavlog other inputs.
    Navlog log(NavlogOptions options = {"2026-12-16", 30}) const {
        return makeNavlog(plan, route, fixture.aircraft, fixture.setup, options);
    }
};

// One column of the leg table against the plan's value of leg n.
struct ColumnCase {
    const char* name;
    // Reads the value from a log row; the matching plan function reads leg n with n counted from
    // 1.
    std::function<double(const NavlogRow&)> shown;
    std::function<double(const FlightPlan&, std::size_t n)> plan;
};

TEST(NavlogRows, EveryColumnShowsThePlansValueOfItsLeg) {
    // DEF, a candidate, GHI, JK, MNO: three legs, statute miles, a wind on leg 1, a climb.
    const Planned p(test::waypointFixture());
    const Navlog log = p.log();
    // Converts a distance in nautical miles to statute miles, the fixture's unit, with the same
    // distanceInUnit the log uses.
    const auto sm = [](double nm) { return distanceInUnit(nm, DistanceUnit::StatuteMiles).value; };
    // variation is true course minus magnetic course, and correction is heading minus magnetic
    // course: a true 90 and magnetic 95 give a variation of -5, and a heading of 98 then gives a
    // correction of 3.
    const ColumnCase columns[] = {
        {"altitude", [](const NavlogRow& r) { return r.leg->altitudeFt; },
         [](const FlightPlan& f, std::size_t n) { return f.legs.at(n - 1).altitudeFt; }},
        {"wind from", [](const NavlogRow& r) { return r.windFlown.fromDeg; },
         [](const FlightPlan& f, std::size_t n) { return f.legs.at(n - 1).windShown.fromDeg; }},
        {"wind speed", [](const NavlogRow& r) { return r.windFlown.speed; },
         [](const FlightPlan& f, std::size_t n) { return f.legs.at(n - 1).windShown.speed; }},
        {"IAS", [](const NavlogRow& r) { return r.leg->indicatedAirspeed; },
         [](const FlightPlan& f, std::size_t n) { return f.legs.at(n - 1).indicatedAirspeed; }},
        {"TAS", [](const NavlogRow& r) { return r.leg->trueAirspeed; },
         [](const FlightPlan& f, std::size_t n) { return f.legs.at(n - 1).trueAirspeed; }},
        {"true course", [](const NavlogRow& r) { return r.leg->courseTrueDeg; },
         [](const FlightPlan& f, std::size_t n) { return f.legs.at(n - 1).courseTrueDeg; }},
        {"magnetic course", [](const NavlogRow& r) { return r.leg->courseMagDeg; },
         [](const FlightPlan& f, std::size_t n) { return f.legs.at(n - 1).courseMagDeg; }},
        {"variation", [](const NavlogRow& r) { return r.variationDeg; },
         [](const FlightPlan& f, std::size_t n) { return f.legs.at(n - 1).courseTrueDeg - f.legs.at(n - 1).courseMagDeg; }},
        {"heading", [](const NavlogRow& r) { return r.leg->headingMagDeg; },
         [](const FlightPlan& f, std::size_t n) { return f.legs.at(n - 1).headingMagDeg; }},
        {"correction", [](const NavlogRow& r) { return r.correctionDeg; },
         [](const FlightPlan& f, std::size_t n) { return f.legs.at(n - 1).headingMagDeg - f.legs.at(n - 1).courseMagDeg; }},
        {"ground speed", [](const NavlogRow& r) { return r.leg->meanGroundSpeed; },
         [](const FlightPlan& f, std::size_t n) { return f.legs.at(n - 1).meanGroundSpeed; }},
        {"distance (SM)", [](const NavlogRow& r) { return r.distance; },
         [&](const FlightPlan& f, std::size_t n) { return sm(f.legs.at(n - 1).distanceNm); }},
        {"time", [](const NavlogRow& r) { return r.leg->timeEnRouteMin; },
         [](const FlightPlan& f, std::size_t n) { return f.legs.at(n - 1).timeEnRouteMin; }},
        {"fuel", [](const NavlogRow& r) { return r.leg->fuel; },
         [](const FlightPlan& f, std::size_t n) { return f.legs.at(n - 1).fuel; }},
    };
    // Row 0 is the departure and has no leg; rows 1 to 3 are the legs' end points.
    ASSERT_EQ(log.rows.size(), 4u) << "the departure and three legs";
    EXPECT_FALSE(log.rows[0].leg);
    EXPECT_EQ(log.rows[0].ident, "DEF");
    const std::vector<std::string> idents{"GHI", "JK", "MNO"};
    for (std::size_t n = 1; n <= 3; ++n) {
        EXPECT_EQ(log.rows[n].ident, idents[n - 1]) << n;
        // Exact equality holds because the rows carry the plan's own values rather than
        // recomputing them.
        for (const ColumnCase& c : columns)
            EXPECT_DOUBLE_EQ(c.shown(log.rows[n]), c.plan(p.plan, n)) << c.name << ", leg " << n;
    }
    // Running sums: remaining distance, time and fuel.
    int minutes = 0, nm = 0;  // the sums of the plan's legs
    double fuel = 0.0;
    for (std::size_t n = 1; n <= 3; ++n) {
        minutes += p.plan.legs.at(n - 1).timeEnRouteMin;
        nm += p.plan.legs.at(n - 1).distanceNm;
        fuel += p.plan.legs.at(n - 1).fuel;
        EXPECT_EQ(log.rows[n].cumulativeMin, minutes) << n;
        // The remaining distance is the plan's total less the distance covered so far, shown in
        // statute miles.
        EXPECT_DOUBLE_EQ(log.rows[n].remaining, sm(p.plan.totalDistanceNm - nm)) << n;
        // The remaining fuel is the fuel at takeoff less the fuel burned so far, compared within
        // 1e-9 because the sums may be added in a different order.
        EXPECT_NEAR(log.rows[n].fuelRemaining, log.fuel.atTakeoff - fuel, 1e-9) << n;
    }
    // The frequency column comes from each checkpoint's navaid: the VOR's in MHz and the NDB's in
    // kHz.
    EXPECT_EQ(log.rows[1].frequency, "110.2") << "the VOR's";
    EXPECT_EQ(log.rows[2].frequency, "275") << "the NDB's";
    EXPECT_EQ(log.totalMin, minutes);
    // The units follow the fixture's aircraft, which flies in statute miles and mph.
    EXPECT_EQ(log.distanceUnit, "SM");
    EXPECT_EQ(log.speedUnit, "MPH");
}

TEST(NavlogRows, TopOfClimbAndStartOfDescentAreMarked) {
    const Planned p(test::waypointFixture());
    const Navlog log = p.log();
    std::vector<std::string> marks;
    // Marks are collected in row order as "ident: mark", so front() is the first mark on the route
    // and back() the last.
    for (const NavlogRow& row : log.rows)
        for (const std::string& m : row.marks) marks.push_back(row.ident + ": " + m);
    // The climb from 800 ft to 4500 ft ends on leg 1, the one to 2500 ft is none (a
    // descent), and the descent advisory belongs to the last leg.
    ASSERT_FALSE(marks.empty());
    EXPECT_TRUE(marks.front().starts_with("GHI: Top of climb ")) << marks.front();
    // The descent advisory is built from the plan's descent distance text, descent time and leg
    // 3's altitude, in statute miles.
    EXPECT_EQ(marks.back(), "MNO: Start of descent " + p.plan.descentDistanceText + " SM before MNO (" +
                                std::to_string(p.plan.descentTimeMin) + " min from " +
                                std::to_string(p.plan.legs.at(2).altitudeFt) + " ft)");
}

TEST(NavlogHead, NamesWhereTheWindsCameFrom) {
    // A forecast description as the plan would carry it when the winds came from a forecast.
    const std::string forecast = "forecast, Valid 301800Z for use 1400-2100Z, stations STA";
    const struct {
        const char* name;
        std::string given, planForecast, expected;
    } cases[] = {
        {"typed in", "", "", "as entered (magnetic directions)"},
        {"a forecast taken in the windows", "", forecast, forecast},
        {"the command line's", "forecast, Valid 010000Z, stations OAK", "", "forecast, Valid 010000Z, stations OAK"},
    };
    // With only one source set at a time: the option's text, else the plan's forecastSource, else
    // the "as entered" wording.
    for (const auto& c : cases) {
        // Changing forecastSource after planning affects only the log built from this plan.
        Planned p(test::waypointFixture());
        p.plan.forecastSource = c.planForecast;
        // The third option field is the winds text given on the command line.
        EXPECT_EQ(p.log({"2026-12-16", 30, c.given}).winds, c.expected) << c.name;
    }
}

TEST(NavlogFuel, RowsReserveAndWarnings) {
    test::PlanFixture fixture = test::waypointFixture();
    // The aircraft burns 8 gallons an hour at cruise, so a 30-minute reserve is 4.0 gallons, a
    // 45-minute one 6.0 and none 0.0; with a 2-gallon startup and 40-gallon tanks, 38.0 gallons
    // are left at takeoff.
    fixture.aircraft.startupFuel = "2";    // the mph aircraft burns 8 an hour at cruise
    fixture.aircraft.fuelCapacity = "40";
    const Planned p(fixture);
    struct Case {
        const char* name;
        int reserveMin;
        double reserve;
    };
    for (const Case c : {Case{"day", 30, 4.0}, Case{"night", 45, 6.0}, Case{"none", 0, 0.0}}) {
        // The date plays no part in the fuel plan, so it is left empty.
        const FuelPlan fuel = p.log({"", c.reserveMin}).fuel;
        EXPECT_DOUBLE_EQ(fuel.startup, 2.0) << c.name;
        EXPECT_DOUBLE_EQ(fuel.trip, p.plan.totalFuel) << c.name;
        EXPECT_DOUBLE_EQ(fuel.reserve, c.reserve) << c.name;
        EXPECT_DOUBLE_EQ(fuel.required, 2.0 + p.plan.totalFuel + c.reserve) << c.name;
        EXPECT_DOUBLE_EQ(fuel.capacity, 40.0) << c.name;
        EXPECT_DOUBLE_EQ(fuel.atTakeoff, 38.0) << c.name;
        EXPECT_TRUE(fuel.warnings.empty()) << c.name;
    }
    // Tanks too small for the trip and the reserve.
    Planned small(fixture);
    // The expected figure is computed with the plan's real trip fuel and a 4-gallon day reserve,
    // then formatted the same way as in the warning.
    const std::string required = realToText(2.0 + small.plan.totalFuel + 4.0, 0, 1);
    // Only the fixture's aircraft changes after planning; makeNavlog reads it from there, so the
    // trip stays the same and only the capacity check fails.
    small.fixture.aircraft.fuelCapacity = "5";
    const FuelPlan tight = small.log().fuel;
    ASSERT_EQ(tight.warnings.size(), 1u);
    EXPECT_EQ(tight.warnings[0], "The fuel required, " + required + " gal, exceeds the fuel capacity of 5.0 gal.");
    // A leg whose ground speed came out at zero.
    small.plan.legs.at(1).meanGroundSpeed = 0;
    const FuelPlan stopped = small.log().fuel;
    ASSERT_EQ(stopped.warnings.size(), 2u);
    EXPECT_EQ(stopped.warnings[1],
              "Leg 2 (GHI to JK): the ground speed is at or below zero; its time and fuel are not computed.");
}

// A log of `legs` rows drawn on recording canvases, one per page.
struct DrawnLog {
    // Each page is owned through unique_ptr, so the canvas reference handed back to drawNavlog
    // stays valid when the vector grows.
    std::vector<std::unique_ptr<test::RecordingCanvas>> pages;
    // The page count drawNavlog returns, which should equal the number of canvases it asked for.
    int count = 0;
};
// Sizes each canvas as the page's points times kNavlogUnitsPerPoint and hands drawNavlog a new
// recording canvas each time it starts a page.
DrawnLog drawLog(const Navlog& log, const MapRoute& map, NavlogPage page) {
    DrawnLog drawn;
    const PagePoints size = pagePoints(page);
    const ui::Size units{static_cast<int>(size.width * kNavlogUnitsPerPoint),
                         static_cast<int>(size.height * kNavlogUnitsPerPoint)};
    drawn.count = drawNavlog(log, map, page, [&]() -> ui::Canvas& {
        drawn.pages.push_back(std::make_unique<test::RecordingCanvas>(units, 16, 9));
        return *drawn.pages.back();
    });
    return drawn;
}

// A 30-leg log without a plan behind it, its points a minute of latitude apart: rows
// are all the pages read.
std::pair<Navlog, MapRoute> thirtyLegLog() {
    // Rows, map records, navaids and coordinates are filled in step, so index k in each describes
    // point Pk.
    Navlog log;
    log.title = "AAA to BBB";
    MapRoute map;
    ComputedLeg leg;
    leg.distanceNm = 10;
    leg.altitudeFt = 4500;
    leg.indicatedAirspeed = leg.trueAirspeed = 100;
    leg.courseTrueDeg = 90;
    leg.courseMagDeg = 95;
    leg.headingMagDeg = 98;
    leg.meanGroundSpeed = 90;
    leg.timeEnRouteMin = 7;
    leg.fuel = 1.5;
    // 31 points make 30 legs: row 0 is the departure without a leg, and every later row gets the
    // same leg and a 270/15 wind.
    for (int k = 0; k <= 30; ++k) {
        NavlogRow row;
        row.ident = "P" + std::to_string(k);
        row.name = "POINT " + std::to_string(k);
        if (k > 0) {
            row.leg = leg;
            row.windFlown = {270, 15};
        }
        // A single top-of-climb mark on row 1, so the marks take room on the first page only.
        if (k == 1) row.marks = {"Top of climb 3.0 NM after P0, 4500 ft"};
        log.rows.push_back(row);
        const NavaidRecord stored = test::navaid(row.ident, row.name, "OH", "V", 40, k, 82, 0);
        const Navaid navaid = toNavaid(stored);
        map.records.push_back(test::routePoint(stored));
        map.navaids.push_back(navaid);
        map.coordinates.push_back(mapCoordinate(navaid));
    }
    return {log, map};
}

TEST(NavlogPages, KneeboardBreaksTheTableAndRepeatsItsHead) {
    const auto [log, map] = thirtyLegLog();
    const DrawnLog drawn = drawLog(log, map, NavlogPage::Kneeboard);
    // Thirty legs must not fit on one kneeboard page, and the number of pages drawNavlog returns
    // must match the canvases it used.
    ASSERT_GE(drawn.count, 2);
    ASSERT_EQ(drawn.pages.size(), static_cast<std::size_t>(drawn.count));
    std::map<std::string, int> seen;
    for (std::size_t page = 0; page < drawn.pages.size(); ++page) {
        const std::vector<std::string> texts = drawn.pages[page]->texts();
        // The table's head, marked by "CHECKPOINT", is drawn exactly once on every page.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "CHECKPOINT"), 1) << "page " << page + 1;
        // Texts of at most three characters starting with 'P' are the identifiers P0 to P30,
        // counted across all pages.
        for (const std::string& t : texts)
            if (t.size() <= 3 && t[0] == 'P') ++seen[t];
        // Nothing smaller than 7 points (28 units) on the kneeboard.
        for (const std::string& op : drawn.pages[page]->ops())
            if (op.starts_with("fontSize ")) {
                // Skips the nine characters of "fontSize " to read the size in units.
                EXPECT_GE(std::stoi(op.substr(9)), 28) << op;
            }
    }
    for (int k = 0; k <= 30; ++k) {
        // Each checkpoint once in the table; flown points also label the map on page 1.
        const int times = seen["P" + std::to_string(k)];
        // An identifier shown in the table and also as a map label is counted twice; more than two
        // means a row was repeated across pages.
        EXPECT_GE(times, 1) << k;
        EXPECT_LE(times, 2) << k;
    }
    // Letter paper holds at least as much.
    EXPECT_LE(drawLog(log, map, NavlogPage::Letter).count, drawn.count);
}

// The plan's warnings stand in a box under the head, before the map and the fuel plan;
// a plan without warnings has no box.
TEST(NavlogPages, WarningsBoxUnderTheHead) {
    test::PlanFixture fixture = test::waypointFixture();
    // The descent altitude is set below the destination's elevation, which the log reports as its
    // one warning.
    fixture.selection.descentAltitude = "1000";  // below MNO's 1,300 ft
    const Planned p(fixture);
    const Navlog log = p.log();
    ASSERT_EQ(log.warnings,
              std::vector<std::string>{
                  "The descent altitude of 1,000 ft is below the elevation of the destination MNO (1,300 ft)."});
    // An empty MapRoute is enough here, since only the order of the head, box and fuel texts is
    // checked.
    const std::vector<std::string> texts = drawLog(log, MapRoute{}, NavlogPage::Kneeboard).pages.at(0)->texts();
    const auto box = std::find(texts.begin(), texts.end(), "Warnings");
    ASSERT_NE(box, texts.end());
    // The winds line comes before the Warnings title, and the fuel table's head comes after it.
    EXPECT_LT(std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return t.find("Winds: ") != std::string::npos; }),
              box);
    EXPECT_GT(std::find(texts.begin(), texts.end(), "FUEL (gal)"), box);
    std::string said;  // the box's lines after its title, as one text
    // Joins the wrapped lines that follow the title with single spaces, stopping at the line that
    // ends with ")." as the warning does, so the rebuilt text must equal the warning.
    for (auto t = box + 1; t != texts.end() && !said.ends_with(")."); ++t) said += (said.empty() ? "" : " ") + *t;
    EXPECT_EQ(said, log.warnings[0]);

    // The same fixture with the default descent altitude gives no warnings and so no Warnings box.
    const Navlog clean = Planned(test::waypointFixture()).log();
    EXPECT_TRUE(clean.warnings.empty());
    const std::vector<std::string> cleanTexts = drawLog(clean, MapRoute{}, NavlogPage::Letter).pages.at(0)->texts();
    EXPECT_EQ(std::find(cleanTexts.begin(), cleanTexts.end(), "Warnings"), cleanTexts.end());
}

// The box of every text a page drew, as the recording canvas measures it.
struct TextBox {
    std::string text;
    int left, top, right, bottom;
};
// Replays a page's recorded operations and measures each text with a fresh recording canvas of the
// same size and metrics, keeping the font size and alignment most recently set. The alignment
// defaults to left and top, and the size to 16, until an operation changes them.
std::vector<TextBox> textBoxes(const test::RecordingCanvas& page) {
    test::RecordingCanvas measure(page.size(), 16, 9);
    std::string h = "left", v = "top";
    int size = 16;
    std::vector<TextBox> boxes;
    for (const std::string& op : page.ops()) {
        std::istringstream in(op);
        std::string word;
        in >> word;
        if (word == "fontSize") {
            in >> size;
            measure.setFontSize(size, false);
        } else if (word == "align") {
            in >> h >> v;
        } else if (word == "text") {
            int x = 0, y = 0;
            char comma = 0;
            in >> x >> comma >> y;
            in.get();
            std::string text;
            std::getline(in, text);
            const int w = measure.textWidth(text);
            // Right-aligned text ends at x and centered text straddles it: a 100-unit text
            // centered at x 500 spans 450 to 550.
            const int left = h == "left" ? x : h == "right" ? x - w : x - w / 2;
            // Any vertical alignment other than top is taken as text standing on y, so the box
            // reaches one font size above it.
            const int top = v == "top" ? y : y - size;
            boxes.push_back({text, left, top, left + w, top + size});
        }
    }
    return boxes;
}

TEST(NavlogPages, ADenseHeadAndMapStayOnThePageWithoutOverlaps) {
    // 30 legs a minute apart and a bulletin of 60 stations.
    auto [log, map] = thirtyLegLog();
    // Sixty station names make the winds line long enough that it has to wrap inside the head.
    log.winds = "forecast, Valid 301800Z for use 1400-2100Z, stations";
    for (int k = 0; k < 60; ++k) log.winds += " S" + std::to_string(10 + k);
    for (const NavlogPage page : {NavlogPage::Kneeboard, NavlogPage::Letter}) {
        SCOPED_TRACE(navlogPageName(page));
        const DrawnLog drawn = drawLog(log, map, page);
        const std::vector<TextBox> boxes = textBoxes(*drawn.pages.at(0));
        const int width = drawn.pages[0]->size().width;
        std::string all;
        for (const TextBox& b : boxes) {
            all += b.text + " ";
            // Each text's box must lie within the page's width.
            EXPECT_GE(b.left, 0) << b.text;
            EXPECT_LE(b.right, width) << b.text;
        }
        for (int k = 0; k < 60; ++k) {
            // Spaces on both sides keep " S1" from matching inside " S10"; each station must
            // appear in full after wrapping.
            const std::string station = " S" + std::to_string(10 + k) + " ";
            EXPECT_NE(all.find(station), std::string::npos) << station;
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const TextBox &a = boxes[i], &b = boxes[j];
                // Boxes overlap only when their insides meet on both axes, so texts whose edges
                // merely touch pass.
                EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                    << "'" << a.text << "' and '" << b.text << "'";
            }
    }
}

TEST(NavlogRows, AForecastsTemperatureFollowsTheWind) {
    Planned p(test::waypointFixture());
    // The temperature depends on the leg number, counted from 1, and on the altitude; leg 2 gets
    // none. A leg 1 at 4,500 ft gives 15 - 9 - 0.4 = 5.6, shown rounded as 6.
    p.plan.forecastTemperatures = [](int leg, double altitudeFt) -> std::optional<double> {
        if (leg == 2) return std::nullopt;  // a leg the forecast does not reach
        return 15.0 - 0.002 * altitudeFt - 0.4 * leg;
    };
    const Navlog log = p.log();
    ASSERT_EQ(log.rows.size(), 4u);
    const auto texts = drawLog(log, MapRoute{}, NavlogPage::Letter).pages.at(0)->texts();
    for (std::size_t n = 1; n <= 3; ++n) {
        const NavlogRow& row = log.rows[n];
        const double expected = 15.0 - 0.002 * p.plan.legs.at(n - 1).altitudeFt - 0.4 * static_cast<double>(n);
        if (n == 2) {
            EXPECT_FALSE(row.temperatureC);
        } else {
            ASSERT_TRUE(row.temperatureC) << n;
            // The row holds the forecast's value rounded to the nearest whole degree, as
            // std::lround rounds it.
            EXPECT_EQ(*row.temperatureC, std::lround(expected)) << n;
        }
        // The wind cell: "090/10 -4C", or the wind alone.
        std::string from = std::to_string(row.windFlown.fromDeg);
        // The wind direction is padded to three digits, as in "090", and a speed of zero is shown
        // as "calm".
        from.insert(0, 3 - from.size(), '0');
        std::string cell = row.windFlown.speed == 0 ? "calm" : from + "/" + std::to_string(row.windFlown.speed);
        // Positive temperatures get a '+', negative ones keep their own '-' and zero has no sign,
        // giving for example "090/10 +6C".
        if (row.temperatureC) cell += " " + std::string(*row.temperatureC > 0 ? "+" : "") + std::to_string(*row.temperatureC) + "C";
        EXPECT_NE(std::find(texts.begin(), texts.end(), cell), texts.end()) << "leg " << n << ": " << cell;
    }
    // Without a forecast, the wind alone.
    EXPECT_FALSE(Planned(test::waypointFixture()).log().rows[1].temperatureC);
}

}  // namespace
}  // namespace korvelin
