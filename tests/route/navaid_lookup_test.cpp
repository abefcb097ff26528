// The three lookups as scripted dialog flows, and the 800 NM limit.
#include "route/navaid_lookup.h"

#include <gtest/gtest.h>

#include "dialogs/route/lookup_dialogs.h"
#include "storage/conversions.h"
#include "storage/navaid_conversion.h"
#include "route_fixture.h"
#include "support/records.h"
#include "support/scripted_toolkit.h"

namespace korvelin {
namespace {

using namespace lookup_ids;
using test::navaid;

// Each lookup reads a fresh snapshot of home, so a test can write navaids first and look them up
// after. current is the state that a successful lookup updates, and chosenLine keeps the display
// line of the last entry that was returned.
class LookupTest : public ::testing::Test {
protected:
    void write(const std::vector<NavaidRecord>& navaids) { test::writeNavaids(home, navaids); }
    NavaidSnapshot load() const { return NavaidSnapshot::load(home.path()); }

    // "Search Message" becomes the caption of the not-found message
    // (AirportsOnlyPassesOverVorAndNdb checks it). chosenLine changes only when something is
    // chosen, which is why the ICAO test clears it before each case.
    std::optional<NavaidEntry> byIdent(bool airportsOnly) {
        const NavaidSnapshot navaids = load();
        const std::optional<NavaidEntry> chosen =
            lookupByIdent(ui, ui::Owner(), navaids, current, airportsOnly, "Search Message");
        if (chosen) chosenLine = navaidLine(*chosen);
        return chosen;
    }

    test::TempDir home;
    test::ScriptedToolkit ui;
    NavaidState current;
    std::string chosenLine;
};

// ALPHA and ACORN share the identifier ABC, and ABEL spells it Abc. The type letters show up in
// the lines as V "VOR Only", A "Airport Only" and * "VOR/NDB and Airport", with N giving "NDB
// Only" further on.
const NavaidRecord kAlphaVor = navaid("ABC", "ALPHA", "NV", "V", 40, 0, 100, 0);
const NavaidRecord kAbelAirport = navaid("Abc", "ABEL", "CA", "A", 38, 0, 121, 0);
const NavaidRecord kAcornBoth = navaid("ABC", "ACORN", "OR", "*", 44, 0, 122, 0);

// OK is disabled while the box is empty and enabled once it holds text. Text typed in lower case
// ends up in capitals, and the choice updates both the current line and the current record.
TEST_F(LookupTest, IdentEntryTakesThreeCapitalsAndEnablesOkOnlyWithText) {
    write({kAlphaVor});
    ui.expect("ID_ENTRY")
        .then([](ui::Controls& c) { EXPECT_FALSE(c.isEnabled(ui::kOk)); })
        .type(kIdent, "abcd")
        .then([](ui::Controls& c) { EXPECT_TRUE(c.isEnabled(ui::kOk)); })
        .type(kIdent, "")
        .then([](ui::Controls& c) { EXPECT_FALSE(c.isEnabled(ui::kOk)); })
        .type(kIdent, "abc")
        .press(ui::kOk);
    ASSERT_TRUE(byIdent(false));
    const test::ShownDialog& shown = ui.dialogs().at(0);
    EXPECT_EQ(shown.caption, "ID ENTRY");
    EXPECT_EQ(shown.atEnd.text(kIdent), "ABC");
    EXPECT_EQ(current.currentLine, "ABC  ALPHA, NV  VOR Only");
    EXPECT_EQ(current.current.name, "ALPHA");
}

// Every navaid of the identifier, any letter case, in file order; the n-th line chooses
// the n-th of them.
TEST_F(LookupTest, SeveralMatchesAreOfferedInFileOrder) {
    write({kAlphaVor, kAbelAirport, navaid("ABD", "OTHER", "NV", "V", 40, 0, 100, 0), kAcornBoth});
    ui.expect("ID_ENTRY").type(kIdent, "abc").press(ui::kOk);
    ui.expect("WHICH_ONE").press(ui::kOk).select(kMatches, 1).press(ui::kOk);  // OK without a line stays
    ASSERT_TRUE(byIdent(false));
    const test::ShownDialog& whichOne = ui.dialogs().at(1);
    EXPECT_EQ(whichOne.caption, "WHICH ONE?");
    EXPECT_EQ(whichOne.atStart.lines(kMatches),
              (std::vector<std::string>{"ABC  ALPHA, NV  VOR Only", "Abc  ABEL, CA  Airport Only",
                                        "ABC  ACORN, OR  VOR/NDB and Airport"}));
    EXPECT_EQ(chosenLine, "Abc  ABEL, CA  Airport Only");
    EXPECT_EQ(current.currentLine, chosenLine);
}

TEST_F(LookupTest, MoreThanFiveMatchesAreAllOffered) {
    std::vector<NavaidRecord> navaids;
    for (int i = 0; i < 7; ++i)
        navaids.push_back(navaid("ABC", "NUMBER " + std::to_string(i), "NV", "A", 40, i, 100, 0));
    write(navaids);
    ui.expect("ID_ENTRY").type(kIdent, "ABC").press(ui::kOk);
    ui.expect("WHICH_ONE").select(kMatches, 6).press(ui::kOk);
    ASSERT_TRUE(byIdent(true));
    EXPECT_EQ(ui.dialogs().at(1).atStart.lines(kMatches).size(), 7u);
    EXPECT_EQ(chosenLine, "ABC  NUMBER 6, NV  Airport Only");
}

// With airports only, the lone NDB is not found, and ABC offers just ABEL and ACORN (ACORN's "*"
// counts as an airport). Without the filter, NDB has one match, so it is chosen without a list.
TEST_F(LookupTest, AirportsOnlyPassesOverVorAndNdb) {
    write({kAlphaVor, navaid("NDB", "BEACON", "NV", "N", 40, 0, 100, 0), kAbelAirport, kAcornBoth});
    ui.expect("ID_ENTRY").type(kIdent, "ndb").press(ui::kOk);
    ui.expectMessage("NDB was not found.");
    EXPECT_FALSE(byIdent(true));
    EXPECT_EQ(ui.messages().at(0).caption, "Search Message");

    ui.expect("ID_ENTRY").type(kIdent, "abc").press(ui::kOk);
    ui.expect("WHICH_ONE").select(kMatches, 0).press(ui::kOk);
    EXPECT_TRUE(byIdent(true));
    EXPECT_EQ(
        ui.dialogs().back().atStart.lines(kMatches),
        (std::vector<std::string>{"Abc  ABEL, CA  Airport Only", "ABC  ACORN, OR  VOR/NDB and Airport"}));

    ui.expect("ID_ENTRY").type(kIdent, "ndb").press(ui::kOk);  // one match: no WHICH_ONE
    EXPECT_TRUE(byIdent(false));
    EXPECT_EQ(chosenLine, "NDB  BEACON, NV  NDB Only");
}

// Four characters are an airport's ICAO code, by the rule of `route --from`: the code of
// SIMCODES.TAB, else K (contiguous states) or C (Canada) and the identifier.
TEST_F(LookupTest, AFourCharacterEntryIsAnAirportsIcaoCode) {
    write({navaid("MRY", "MONTEREY", "CA", "A", 36, 35, 121, 51), navaid("MRY", "MRY VOR", "CA", "V", 36, 35, 121, 51),
           navaid("YQB", "QUEBEC", "QC", "A", 46, 47, 71, 24), navaid("FAI", "FAIRBANKS", "AK", "A", 64, 49, 147, 51),
           navaid("ANC", "ANCHORAGE", "AK", "A", 61, 10, 150, 0)});
    // SIMCODES.TAB holds one tab-separated row giving FAI in AK the code PAFA.
    home.writeBytes("SIMCODES.TAB", {'F', 'A', 'I', '\t', 'A', 'K', '\t', 'P', 'A', 'F', 'A', '\n'});
    const struct {
        const char* typed;
        bool airportsOnly;
        const char* chosen;  // nothing: "... was not found."
    } cases[] = {
        {"kmry", true, "MRY  MONTEREY, CA  Airport Only"},
        {"KMRY", false, "MRY  MONTEREY, CA  Airport Only"},  // the code names the airport, not the VOR
        {"cyqb", true, "YQB  QUEBEC, QC  Airport Only"},
        {"PAFA", true, "FAI  FAIRBANKS, AK  Airport Only"},  // through SIMCODES.TAB
        {"KMRYX", true, "MRY  MONTEREY, CA  Airport Only"},  // the entry takes four characters
        {"PANC", true, nullptr},                              // Alaska has no prefix rule
        {"CMRY", true, nullptr},                              // MRY is not in Canada
    };
    // KMRY and cyqb apply the prefix rule (MRY is in CA, YQB in QC), and PAFA comes from the table
    // row. PANC fails because ANC in AK has no row, and CMRY fails because MRY is not Canadian.
    for (const auto& c : cases) {
        ui.expect("ID_ENTRY").type(kIdent, c.typed).press(ui::kOk);
        // The not-found message repeats the whole typed text in capitals.
        if (!c.chosen) ui.expectMessage(upperAscii(c.typed) + " was not found.");
        chosenLine.clear();
        const std::optional<NavaidEntry> chosen = byIdent(c.airportsOnly);
        EXPECT_EQ(chosen.has_value(), c.chosen != nullptr) << c.typed;
        EXPECT_EQ(chosenLine, c.chosen ? c.chosen : "") << c.typed;
    }
}

// There are three ways to end with nothing: cancel at ID_ENTRY, cancel at WHICH_ONE even with a
// line selected, and an identifier that no file holds. After all three, the current line is still
// "BEFORE".
TEST_F(LookupTest, NothingChosenLeavesTheCurrentNavaidAsItWas) {
    write({kAlphaVor, kAcornBoth});
    current.currentLine = "BEFORE";
    ui.expect("ID_ENTRY").type(kIdent, "A").cancel();
    EXPECT_FALSE(byIdent(false));
    ui.expect("ID_ENTRY").type(kIdent, "ABC").press(ui::kOk);
    ui.expect("WHICH_ONE").select(kMatches, 1).press(ui::kCancel);
    EXPECT_FALSE(byIdent(false));
    ui.expect("ID_ENTRY").type(kIdent, "#AB").press(ui::kOk);  // no file for '#'
    ui.expectMessage("#AB was not found.");
    EXPECT_FALSE(byIdent(false));
    EXPECT_EQ(current.currentLine, "BEFORE");
}

// The state match ignores letter case, so "nv" lists both NV and nv. 0AB comes before ZZZ even
// though ZZZ was written first. Each Select replaces the list, and an empty state lists NNN, which
// has no state.
TEST_F(LookupTest, StateSelectListsTheStateOfTheLastPressInDatabaseOrder) {
    write({navaid("ZZZ", "ZULU", "nv", "V", 40, 0, 100, 0), navaid("0AB", "ZERO", "NV", "A", 40, 0, 100, 0),
           navaid("MMM", "MIKE", "CA", "N", 40, 0, 100, 0),
           navaid("NNN", "NO STATE", "", "A", 40, 0, 100, 0)});
    const NavaidSnapshot navaids = load();
    ui.expect("STATE_SELECT")
        .press(ui::kOk)  // nothing listed: OK stays
        .type(kState, "nv")
        .press(kSelect)
        .then([](ui::Controls& c) {
            EXPECT_EQ(c.lineCount(kStateList), 2u);
            EXPECT_EQ(c.lineText(kStateList, 0), "0AB  ZERO, NV  Airport Only");
            EXPECT_EQ(c.lineText(kStateList, 1), "ZZZ  ZULU, nv  VOR Only");
        })
        .type(kState, "ca")
        .press(kSelect)
        .then([](ui::Controls& c) { EXPECT_EQ(c.lineCount(kStateList), 1u); })
        .type(kState, "")
        .press(kSelect)
        .select(kStateList, 0)
        .press(ui::kOk);
    const std::optional<NavaidEntry> chosen = lookupByState(ui, ui::Owner(), navaids, current);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(ui.dialogs().at(0).caption, "NAVAID SELECT BY STATE");
    // Without a state the line takes the last two letters of the name in its place.
    EXPECT_EQ(current.currentLine, "NNN  NO STA, TE  Airport Only");
}

TEST_F(LookupTest, DatabaseSelectListsTheStandardFilesFromZeroToZ) {
    write({navaid("ZZZ", "ZULU", "NV", "V", 40, 0, 100, 0), navaid("#AB", "HASH", "NV", "V", 40, 0, 100, 0),
           navaid("0AB", "ZERO", "NV", "A", 40, 0, 100, 0), navaid("MMM", "MIKE", "CA", "N", 40, 0, 100, 0)});
    const NavaidSnapshot navaids = load();
    ui.expect("DATABASE_SELECT").select(kDatabaseList, 2).press(ui::kOk);
    ASSERT_TRUE(lookupByDatabase(ui, ui::Owner(), navaids, current));
    const test::ShownDialog& shown = ui.dialogs().at(0);
    EXPECT_EQ(shown.caption, "NAVAID SELECT BY DATABASE");
    EXPECT_EQ(shown.atStart.lines(kDatabaseList),
              (std::vector<std::string>{"0AB  ZERO, NV  Airport Only", "MMM  MIKE, CA  NDB Only",
                                        "ZZZ  ZULU, NV  VOR Only"}));
    EXPECT_EQ(current.currentLine, "ZZZ  ZULU, NV  VOR Only");

    ui.expect("DATABASE_SELECT").cancel();
    EXPECT_FALSE(lookupByDatabase(ui, ui::Owner(), navaids, current));
}

// With nothing listed, OK leaves the dialog open and only the cancel ends it, returning nothing.
TEST_F(LookupTest, AnEmptyDatabaseListsNothing) {
    write({});
    const NavaidSnapshot navaids = load();
    ui.expect("DATABASE_SELECT").press(ui::kOk).cancel();
    EXPECT_FALSE(lookupByDatabase(ui, ui::Owner(), navaids, current));
    EXPECT_TRUE(ui.dialogs().at(0).atStart.lines(kDatabaseList).empty());
}

// caption is the expected refusal caption, and an empty text means the distance is accepted.
struct LimitCase {
    const char* name;
    NavaidRecord to;
    double distanceNm;
    const char* caption;  // empty: accepted
};

// BBB lies 13°20' due north of AAA, which is 800 arc-minutes of latitude and so 800.0 NM; that is
// accepted. CCC and DDD lie a few minutes west and come to 800.1 and 800.5 NM. Both are refused,
// and the caption rounds them to 800 and 801.
TEST(DistanceLimit, EightHundredIsAcceptedAndAboveIsRefused) {
    const NavaidRecord from = navaid("AAA", "FROM", "TX", "A", 30, 0, 100, 0);
    const LimitCase cases[] = {
        {"800.0", navaid("BBB", "DUE NORTH", "ND", "A", 43, 20, 100, 0), 800.0, ""},
        {"800.1", navaid("CCC", "A LITTLE WEST", "ND", "A", 43, 20, 100, 15), 800.1,
         "ERROR: AAA TO CCC = 800 NMs."},
        {"800.5", navaid("DDD", "FURTHER WEST", "ND", "A", 43, 20, 100, 34), 800.5,
         "ERROR: AAA TO DDD = 801 NMs."},
    };
    test::TempDir home;
    std::vector<NavaidRecord> navaids{from};
    for (const LimitCase& c : cases) navaids.push_back(c.to);
    test::writeNavaids(home, navaids);
    const NavaidSnapshot snapshot = NavaidSnapshot::load(home.path());
    for (const LimitCase& c : cases) {
        const DistanceLimitCheck check =
            checkDistanceLimit(snapshot, toNavaid(from), navaidLine(from), toNavaid(c.to), navaidLine(c.to));
        EXPECT_DOUBLE_EQ(check.distanceNm, c.distanceNm) << c.name;
        EXPECT_EQ(check.refusal.has_value(), *c.caption != '\0') << c.name;
        if (!check.refusal) continue;
        EXPECT_EQ(check.refusal->caption, c.caption) << c.name;
        EXPECT_EQ(check.refusal->text,
                  "KORVELIN FOR WINDOWS does not support distances over 800 NM due to Over-The-Horizon "
                  "calculation errors.");
    }
}

// The check measures the chosen navaids, not the first navaid of their identifier: the
// SAC airport lies 800.0 NM from the destination, the SAC VOR before it in the file 5 NM
// further.
TEST(DistanceLimit, MeasuresTheChosenNavaidNotAnotherOfItsIdentifier) {
    const NavaidRecord vor = navaid("SAC", "SACRAMENTO", "CA", "V", 29, 55, 100, 0);
    const NavaidRecord airport = navaid("SAC", "SACRAMENTO EXEC", "CA", "A", 30, 0, 100, 0);
    const NavaidRecord twoLetters = navaid("SA", "CRAMENTO", "CA", "A", 30, 0, 100, 0);
    const NavaidRecord to = navaid("BBB", "DUE NORTH", "ND", "A", 43, 20, 100, 0);
    test::TempDir home;
    test::writeNavaids(home, {vor, airport, twoLetters, to});
    const NavaidSnapshot snapshot = NavaidSnapshot::load(home.path());
    for (const NavaidRecord& from : {airport, twoLetters}) {
        const DistanceLimitCheck check =
            checkDistanceLimit(snapshot, toNavaid(from), navaidLine(from), toNavaid(to), navaidLine(to));
        EXPECT_DOUBLE_EQ(check.distanceNm, 800.0) << navaidLine(from);
        EXPECT_FALSE(check.refusal) << navaidLine(from);
    }
    EXPECT_DOUBLE_EQ(checkDistanceLimit(snapshot, toNavaid(vor), navaidLine(vor), toNavaid(to), navaidLine(to)).distanceNm,
                     805.0);
}

}  // namespace
}  // namespace korvelin
