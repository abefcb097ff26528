// Writing routes for the simulators: the identifier rule, the formats' number forms and
// the fixture route in each format against its checked file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"
#include "exchange/exchange_formats.h"
#include "exchange/fms_file.h"
#include "exchange/pln_file.h"
#include "exchange/simulator_export.h"
#include "exchange_fixture.h"
#include "flight/flight_plan.h"
#include "storage/airport_codes.h"
#include "storage/navaid_snapshot.h"
#include "support/records.h"
#include "storage/navaid_conversion.h"

namespace korvelin {
namespace {

// Reads a checked file from the directory compiled in as KORVELIN_EXCHANGE_GOLDEN_DIR, in binary
// so that line endings and any byte-order mark compare exactly. A file that cannot be opened gives
// an empty string, which then fails the comparison.
std::string golden(const std::string& name) {
    std::ifstream in(std::string(KORVELIN_EXCHANGE_GOLDEN_DIR) + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each row fixes the identifier and kind that simulatorIdent gives for a record of that
// identifier, state and type, with or without the code table, and at an end or between the ends. A
// table entry wins. A US state without one gets a K, and BC or NU gets a C. Alaska and Hawaii
// without the table become user points. Digit-named airports stay bare, and navaids keep their
// identifier.
TEST(SimulatorIdent, AirportsAreNamedAsTheSimulatorsListThem) {
    struct Row {
        const char* ident;
        const char* state;
        const char* type;
        bool table;  // the database has its table of airport codes
        RoutePlace place;
        const char* expected;
        ExchangeKind kind;
    };
    constexpr RoutePlace End = RoutePlace::End, Enroute = RoutePlace::Enroute;
    const Row rows[] = {
        {"SFO", "CA", "A", true, End, "KSFO", ExchangeKind::Airport},
        {"SFO", "CA", "A", false, End, "KSFO", ExchangeKind::Airport},
        {"sfo", "ca", "A", false, End, "KSFO", ExchangeKind::Airport},  // typed in small letters
        {"SFO", "CA", "A", true, Enroute, "KSFO", ExchangeKind::Airport},  // an airport stays one
        {"DCA", "DC", "*", false, End, "KDCA", ExchangeKind::Airport},
        {"BGR", "ME", "A", true, End, "KBGR", ExchangeKind::Airport},  // not in the table: the K rule
        {"YVR", "BC", "A", true, End, "CYVR", ExchangeKind::Airport},
        {"YVR", "BC", "A", false, End, "CYVR", ExchangeKind::Airport},
        {"YFB", "NU", "A", false, End, "CYFB", ExchangeKind::Airport},
        {"ZTB", "QC", "A", true, End, "ZTB", ExchangeKind::Airport},  // the data's code, no invented CZTB
        {"ANC", "AK", "A", true, End, "PANC", ExchangeKind::Airport},
        {"ANC", "AK", "A", false, End, "ANC", ExchangeKind::User},  // no table: no code is known
        {"FAI", "AK", "A", true, End, "PAFA", ExchangeKind::Airport},
        {"HNL", "HI", "A", true, End, "PHNL", ExchangeKind::Airport},
        {"HNL", "HI", "A", false, End, "HNL", ExchangeKind::User},
        {"SJU", "PR", "A", true, End, "TJSJ", ExchangeKind::Airport},
        {"PWK", "IL", "A", true, End, "KPWK", ExchangeKind::Airport},
        {"3O1", "CA", "A", true, End, "3O1", ExchangeKind::Airport},  // digit-named: bare, an airport
        {"3O1", "CA", "A", false, End, "3O1", ExchangeKind::Airport},
        {"1N7", "NJ", "A", true, Enroute, "1N7", ExchangeKind::Airport},
        {"0Q9", "CA", "A", false, End, "0Q9", ExchangeKind::Airport},
        {"SJ", "CA", "A", false, End, "SJ", ExchangeKind::User},  // two letters
        {"A B", "CA", "A", false, End, "A_B", ExchangeKind::User},
        {"GDM", "MA", "*", true, End, "KGDM", ExchangeKind::Airport},  // a combined record at an end
        {"GDM", "MA", "*", true, Enroute, "GDM", ExchangeKind::Vor},  // ... and between the ends
        {"GDM", "MA", "*", false, Enroute, "GDM", ExchangeKind::Vor},
        {"SFO", "CA", "V", true, End, "SFO", ExchangeKind::Vor},  // navaids keep their identifier
        {"YVR", "BC", "N", false, Enroute, "YVR", ExchangeKind::Ndb},
        {"", "CA", "V", false, End, "WPT", ExchangeKind::Vor},
    };
    const AirportCodes codes = test::importedAirportCodes();
    for (const Row& row : rows) {
        // Every record has name "X" and the same position; only identifier, state and type vary
        // between rows.
        NavaidRecord record = test::navaid(row.ident, "X", row.state, row.type, 40, 0, 100, 0);
        // Type "*" is a combined record; the VOR frequency (slot index is the constant less one)
        // makes it a VOR between the ends, while at an end it is named as an airport, KGDM.
        if (std::string_view(row.type) == "*") record.Freq[freq::kVor - 1] = "115.1";
        const SimulatorIdent sim = simulatorIdent(toNavaid(record), row.table ? codes : AirportCodes{}, row.place);
        // Builds a readable label of the row for failure messages.
        const std::string what = std::string(row.ident) + " " + row.state + " " + row.type +
                                 (row.table ? " table" : "") + (row.place == Enroute ? " enroute" : "");
        EXPECT_EQ(sim.ident, row.expected) << what;
        EXPECT_EQ(sim.kind, row.kind) << what;
    }
    // A combined record whose only navaid frequency is an NDB's is that NDB between the ends.
    NavaidRecord ndb = test::navaid("MTH", "X", "FL", "*", 24, 44, 81, 3);
    // With only an NDB frequency the record is an NDB enroute; at an end it is still the airport
    // KMTH, by the K rule, since no table is passed.
    ndb.Freq[freq::kNdb - 1] = "332";
    EXPECT_EQ(simulatorIdent(toNavaid(ndb), {}, RoutePlace::Enroute).kind, ExchangeKind::Ndb);
    EXPECT_EQ(simulatorIdent(toNavaid(ndb), {}, RoutePlace::End).ident, "KMTH");
}

// A cycle is the two-digit year and the cycle count within that year. 2020-01-02 opens 2001 while
// the day before is still 1913. 2021-01-28 opens 2101. 2024-01-25 gives 2401, the cycle text used
// by the other tests.
TEST(AiracCycle, CountsTwentyEightDayCyclesFromTheFirstOfTheYear) {
    using namespace std::chrono;
    struct Row {
        year_month_day date;
        const char* cycle;
    };
    const Row rows[] = {
        {year{2020} / January / 2, "2001"},  {year{2020} / January / 1, "1913"},
        {year{2020} / December / 31, "2014"}, {year{2021} / January / 27, "2014"},  // a year of 14 cycles
        {year{2021} / January / 28, "2101"}, {year{2024} / January / 25, "2401"},
        {year{2025} / January / 22, "2413"}, {year{2025} / January / 23, "2501"},
        {year{2026} / December / 16, "2612"}, {year{2016} / March / 31, "1604"},
    };
    for (const Row& row : rows) EXPECT_EQ(airacCycle(row.date), row.cycle) << static_cast<int>(row.date.year());
}

// Formats a position with plnPosition and parses it back with parsePlnPosition; the round trip
// must agree within 1e-5 degrees.
TEST(PlnPosition, HemispheresDegreesMinutesSecondsAndSignedFeet) {
    struct Row {
        double lat, lon;
        int altitude;
        const char* text;
    };
    // Worked example: 37.619 gives 37 degrees and 0.619 × 60 = 37.14 minutes, so 37' and 0.14 × 60
    // = 8.40". South and west come from the sign, and 13 ft prints as +000013.00.
    const Row rows[] = {
        {37.619, -122.375, 13, "N37\xC2\xB0 37' 8.40\",W122\xC2\xB0 22' 30.00\",+000013.00"},
        {37.5, -122.25, 5500, "N37\xC2\xB0 30' 0.00\",W122\xC2\xB0 15' 0.00\",+005500.00"},
        {-33.9461, 151.1772, -10, "S33\xC2\xB0 56' 45.96\",E151\xC2\xB0 10' 37.92\",-000010.00"},
        {0.0, 0.0, 0, "N0\xC2\xB0 0' 0.00\",E0\xC2\xB0 0' 0.00\",+000000.00"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(plnPosition(positionFromEastLongitude(row.lat, row.lon), row.altitude), row.text);
        const std::optional<Position> back = parsePlnPosition(row.text);
        ASSERT_TRUE(back) << row.text;
        EXPECT_NEAR(back->latitudeDeg, row.lat, 1e-5);
        EXPECT_NEAR(longitudeEastDeg(*back), row.lon, 1e-5);
    }
    // Without degree signs and second marks the text is refused, and so is a hemisphere letter
    // other than N or S; the altitude part is optional.
    EXPECT_FALSE(parsePlnPosition("N37 37 8.40,W122 22 30.00"));
    EXPECT_FALSE(parsePlnPosition("X37\xC2\xB0 37' 8.40\",W122\xC2\xB0 22' 30.00\""));
    EXPECT_TRUE(parsePlnPosition("N37\xC2\xB0 37' 8.40\",W122\xC2\xB0 22' 30.00\""));  // no altitude
}

// Rounds to the given decimals. A result that rounds to zero prints without a minus sign, whether
// it comes from -0.0 or from a tiny negative value.
TEST(FixedText, SixDecimalsAndNoNegativeZero) {
    EXPECT_EQ(fixedText(37.466666666, 6), "37.466667");
    EXPECT_EQ(fixedText(-122.116666666, 6), "-122.116667");
    EXPECT_EQ(fixedText(-0.0, 6), "0.000000");
    EXPECT_EQ(fixedText(-0.0000001, 6), "0.000000");
}

// Drops the candidate SQL and gives the ends their simulator codes. The ends are flown at their
// field elevations, 4 and 14 ft, and the enroute points at the 5500 ft passed in.
TEST(Export, OnlyFlownPointsInRouteOrderWithElevationsAtTheEnds) {
    test::TempDir home;
    const test::ExchangeFixture fixture = test::exchangeFixture();
    test::writeExchangeHome(home, fixture, fixture.searched);
    const ExchangeRoute route = exchangeRoute(flownNavaids(NavaidSnapshot::load(home.path()), fixture.searched), 5500);
    std::vector<std::string> idents;
    std::vector<int> altitudes;
    for (const ExchangePoint& point : route.points) {
        idents.push_back(point.ident);
        altitudes.push_back(point.altitudeFt);
    }
    EXPECT_EQ(idents, (std::vector<std::string>{"KPAO", "OSI", "SF", "0Q9", "CYVR"}));
    EXPECT_EQ(altitudes, (std::vector<int>{4, 5500, 5500, 5500, 14}));
    // The record's degrees and minutes become decimal degrees: 37 degrees 28 minutes is 37 +
    // 28/60.
    EXPECT_DOUBLE_EQ(route.points[0].position.latitudeDeg, 37.0 + 28.0 / 60.0);
    EXPECT_DOUBLE_EQ(route.points[0].position.longitudeWestDeg, 122.0 + 7.0 / 60.0);
    // The record holds the name in Windows-1252; the exchange route carries it as UTF-8.
    EXPECT_EQ(route.destination().name, "VANCOUVER <\xC3\x89T\xC3\x89>");  // UTF-8
}

TEST(Export, ARoutePointMissingFromTheDatabaseIsAnError) {
    test::TempDir home;
    test::ExchangeFixture fixture = test::exchangeFixture();
    // OSI is flown, so losing it must fail, and the error text carries its key: identifier, name
    // and state run together.
    fixture.navaids.erase(fixture.navaids.begin() + 2);  // OSI
    test::writeExchangeHome(home, fixture, fixture.searched);
    try {
        flownNavaids(NavaidSnapshot::load(home.path()), fixture.searched);
        FAIL() << "no error";
    } catch (const ExchangeError& e) {
        EXPECT_NE(std::string(e.what()).find("OSIWOODSIDECA"), std::string::npos) << e.what();
    }
    // A candidate that is gone does not matter: it is not exported.
    test::ExchangeFixture noCandidate = test::exchangeFixture();
    // SQL is the only record marked as not flown, so the five flown points still resolve without
    // it.
    noCandidate.navaids.erase(noCandidate.navaids.begin() + 1);  // SQL
    test::TempDir other;
    test::writeExchangeHome(other, noCandidate, noCandidate.searched);
    EXPECT_EQ(flownNavaids(NavaidSnapshot::load(other.path()), noCandidate.searched).size(), 5u);
}

// The cycle is fixed, so each writer's output is fully determined and can be compared byte for
// byte.
TEST(Export, EachFormatMatchesItsCheckedFile) {
    const ExchangeRoute route = test::fixtureExchangeRoute(test::exchangeFixture());
    EXPECT_EQ(writeExchange(route, ExchangeFormat::Fms, "2401"), golden("fixture.fms"));
    EXPECT_EQ(writeExchange(route, ExchangeFormat::Pln, "2401"), golden("fixture.pln"));
    EXPECT_EQ(writeExchange(route, ExchangeFormat::Gpx, "2401"), golden("fixture.gpx"));
}

// The three files are named from the report stem PAO2YVR1 with the fms, pln and gpx extensions.
// The stale PAO2YVR1.fms is overwritten. The date 2024-01-25 yields cycle 2401, so the output
// matches the golden files, and the directory ends up holding exactly the three files.
TEST(Export, ForSimulatorsWritesTheThreeFilesUnderTheReportStem) {
    test::TempDir home;
    const test::ExchangeFixture fixture = test::exchangeFixture();
    FlightRoute route;
    route.records = fixture.searched;
    const std::vector<NavaidRecord>& n = fixture.navaids;
    // navaids lines up index for index with records; the candidate's slot holds an empty Navaid
    // that is never read.
    route.navaids = {toNavaid(n[0]), Navaid{}, toNavaid(n[2]), toNavaid(n[3]), toNavaid(n[4]),
                     toNavaid(n[5])};  // the candidate is not looked up
    home.writeBytes("PAO2YVR1.fms", {'o', 'l', 'd'});
    using namespace std::chrono;
    const std::vector<std::string> names =
        exportForSimulators(home.path(), "PAO2YVR1.TXT", route, {5500, 5500, 5500, 5500}, year{2024} / January / 25);
    EXPECT_EQ(names, (std::vector<std::string>{"PAO2YVR1.fms", "PAO2YVR1.pln", "PAO2YVR1.gpx"}));
    EXPECT_EQ(home.readText("PAO2YVR1.fms"), golden("fixture.fms"));
    EXPECT_EQ(home.readText("PAO2YVR1.pln"), golden("fixture.pln"));
    EXPECT_EQ(home.readText("PAO2YVR1.gpx"), golden("fixture.gpx"));
    EXPECT_EQ(home.entries(), (std::vector<std::string>{"PAO2YVR1.fms", "PAO2YVR1.gpx", "PAO2YVR1.pln"}));
}

// When an end is a user point (SJ, two letters, has no code), the FMS names the ends on DEP and
// DES lines. Each point line starts with its type: 3 for the VOR OSI, 1 for the airport KPAO, 28
// for the user point SJ. The ends carry their elevations, 2270 and 4, and KPAO carries the route's
// 3000.
TEST(Export, AnEndThatIsNoAirportIsNamedWithDepAndDes) {
    const test::ExchangeFixture fixture = test::exchangeFixture();
    const std::vector<NavaidRecord>& n = fixture.navaids;
    NavaidRecord sj = n[0];
    sj.Ident = "SJ";  // an airport the simulators know by no code: a user point
    const std::string fms =
        writeFms(exchangeRoute({toNavaid(n[2]), toNavaid(n[0]), toNavaid(sj)}, 3000), "2401");  // OSI, PAO, SJ
    EXPECT_NE(fms.find("\nDEP OSI\nDES SJ\nNUMENR 3\n"), std::string::npos) << fms;
    EXPECT_NE(fms.find("\n3 OSI DRCT 2270 "), std::string::npos) << fms;
    EXPECT_NE(fms.find("\n1 KPAO DRCT 3000 "), std::string::npos) << fms;
    EXPECT_NE(fms.find("\n28 SJ DRCT 4 "), std::string::npos) << fms;
}

// PAO to OSI is 9 NM: a climb from 4 ft to 5,500 ft goes on past it, so the plan's leg 1
// ends at the altitude reached. The simulator files still fly the planned altitudes: each
// enroute point the altitude of the leg that leaves it, the highest as the cruise altitude.
TEST(Export, TheSimulatorFilesFlyThePlannedAltitudes) {
    test::TempDir home;
    const test::ExchangeFixture fixture = test::exchangeFixture();
    test::writeExchangeHome(home, fixture, fixture.searched);
    const FlightRoute route = loadFlightRoute(NavaidSnapshot::load(home.path()), fixture.searched);
    // A minimal aircraft: takeoff rate 500, speed 80 at index 0 and 120 from index 1 to 50, in
    // knots.
    AircraftRecord aircraft{};
    aircraft.takeoffRate = "500";
    aircraft.ias[0] = "80";
    for (int k = 1; k <= 50; ++k) aircraft.ias[k] = "120";
    aircraft.speedUnit = kSpeedUnitKnots;
    FlightPlan plan;
    // Only legs 1 and 3 are set; the planned list carries the last set altitude forward, giving
    // 5500, 5500, 7500, 7500.
    plan.legEntries[0].altitudeFt = 5500;
    plan.legEntries[2].altitudeFt = 7500;
    prepareFlightPlan(plan, route);
    computeFlightPlan(plan, route, aircraft, SetupRecord{});
    ASSERT_LT(plan.legs.at(0).altitudeFt, 5500) << "leg 1 ends mid-climb";
    const std::vector<int> planned = plannedLegAltitudes(plan);
    EXPECT_EQ(planned, (std::vector<int>{5500, 5500, 7500, 7500}));
    FlightPlan fresh;  // the same without a computation, as korvelin-cli export plans them
    fresh.legEntries = plan.legEntries;
    prepareFlightPlan(fresh, route);
    // The two-argument form plans from the entries and the route alone and must agree with the
    // computed plan.
    EXPECT_EQ(plannedLegAltitudes(fresh, route), planned);

    using namespace std::chrono;
    exportForSimulators(home.path(), "PAO2YVR1.TXT", route, planned, year{2024} / January / 25);
    const std::string pln = home.readText("PAO2YVR1.pln");
    EXPECT_NE(pln.find("<CruisingAlt>7500</CruisingAlt>"), std::string::npos);
    // In the PLN each enroute point flies the altitude of the leg leaving it, the ends keep their
    // elevations, and CruisingAlt is the highest, 7500.
    for (const char* position : {"W122\xC2\xB0 7' 0.00\",+000004.00</WorldPosition>",
                                 "W122\xC2\xB0 17' 0.00\",+005500.00</WorldPosition>",  // OSI, leg 2
                                 "W122\xC2\xB0 16' 0.00\",+007500.00</WorldPosition>",  // SF, leg 3
                                 "W122\xC2\xB0 26' 0.00\",+007500.00</WorldPosition>",  // 0Q9, leg 4
                                 "W123\xC2\xB0 11' 0.00\",+000014.00</WorldPosition>"})
        EXPECT_NE(pln.find(position), std::string::npos) << position;
    const std::string fms = home.readText("PAO2YVR1.fms");
    // The FMS carries the same altitudes; the leading digit is the point type (1 airport, 3 VOR, 2
    // NDB), and the ends use ADEP and ADES.
    for (const char* line : {"\n1 KPAO ADEP 4 ", "\n3 OSI DRCT 5500 ", "\n2 SF DRCT 7500 ", "\n1 0Q9 DRCT 7500 ",
                             "\n1 CYVR ADES 14 "})
        EXPECT_NE(fms.find(line), std::string::npos) << line << fms;
}

}  // namespace
}  // namespace korvelin
