// Navaid Add and Edit through NAVAID_ENTRY with FREQUENCY_ENTRY and RUNWAY_ENTRY, and the
// writes behind them, as scripted flows on a navaid database in a temporary directory.
#include <gtest/gtest.h>

#include <cstring>

#include "dialogs/maintenance/navaid_entry_dialogs.h"
#include "storage/navaid_database.h"
#include "storage/io_error.h"
#include "storage/record_file.h"
#include "storage/safe_write.h"
#include "support/records.h"
#include "support/scripted_toolkit.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using namespace navaid_entry_ids;
using test::ScriptedToolkit;

// Box IDs in FREQUENCY_ENTRY: box 580 + k shows Freq[k] for k from 0 to 13, and boxes 594 to 599
// show Ils[0] to Ils[5].
constexpr int kAtis1 = 580, kAtis2 = 581, kFss = 587, kApproach1 = 590, kApproach2 = 591, kIls1 = 594;
// Box IDs in RUNWAY_ENTRY: 490 to 495 show Runway[0] to Runway[5].
constexpr int kRunway1 = 490, kRunway6 = 495;

// A navaid with every slot group filled.
NavaidRecord fullNavaid(const std::string& ident, const std::string& name, const std::string& state) {
    NavaidRecord r = test::navaid(ident, name, state, "A", 36, 5, 115, 10, "14E", "2181");
    // Frequency k holds "1" followed by 17 + k and ".5", so Freq[0] is "118.5" and Freq[13] is
    // "131.5"; every slot differs, so a value stored in the wrong slot shows.
    for (int k = 1; k <= 14; ++k) r.Freq[k - 1] = "1" + std::to_string(17 + k) + ".5";
    for (int k = 1; k <= 6; ++k) r.Ils[k - 1] = "ILS " + std::to_string(k) + " 110.3";
    for (int k = 1; k <= 6; ++k) r.Runway[k - 1] = "RWY " + std::to_string(k) + "/" + std::to_string(k + 18);
    r.Scenery = "SCENERY";
    r.Comments = "COMMENT";
    return r;
}

// Compares only the 14 frequency, 6 ILS and 6 runway slots, by their stored text; the other fields
// are not compared.
bool sameSlots(const NavaidRecord& a, const NavaidRecord& b) {
    for (int k = 0; k < 14; ++k)
        if (a.Freq[k].view() != b.Freq[k].view()) return false;
    for (int k = 0; k < 6; ++k)
        if (a.Ils[k].view() != b.Ils[k].view() || a.Runway[k].view() != b.Runway[k].view()) return false;
    return true;
}

class NavaidEntryTest : public ::testing::Test {
protected:
    NavaidEntryTest() { NavaidDatabase(home.path()).createMissingFiles(); }

    void write(char letter, const std::vector<NavaidRecord>& records) {
        writeAllRecords(home.file(std::string(1, letter) + ".IDX"), records);
    }
    std::vector<NavaidRecord> stored(char letter) const {
        return readAllRecords<NavaidRecord>(home.file(std::string(1, letter) + ".IDX"));
    }
    // Loads a fresh snapshot from disk on each call, so a run sees the files as the run before
    // left them; nullopt makes the entry add a new record.
    int add() {
        NavaidSnapshot navaids = NavaidSnapshot::load(home.path());
        return runNavaidEntry(ui, {}, navaids, texts, std::nullopt);
    }
    // The index is the record's position in that letter file, counted from 0.
    int edit(char letter, std::size_t index) {
        NavaidSnapshot navaids = NavaidSnapshot::load(home.path());
        return runNavaidEntry(ui, {}, navaids, texts, NavaidRef{letter, index});
    }
    // nth counts down only on dialogs with a matching name, so nth 1 returns the second dialog of
    // that name that was shown.
    const test::ShownDialog& shown(const std::string& name, std::size_t nth = 0) const {
        for (const test::ShownDialog& d : ui.dialogs())
            if (d.name == name && nth-- == 0) return d;
        throw std::runtime_error(name + " was not shown");
    }

    test::TempDir home;
    NavaidEntryTexts texts;
    ScriptedToolkit ui;
};

TEST_F(NavaidEntryTest, AddWithoutFrequenciesOrRunwaysStoresEveryFieldAsTyped) {
    ui.expect("NAVAID_ENTRY")
        .type(kIdent, "ABCD")  // four letters: the first three are kept
        .type(kName, "SPRING VALLEY")
        .type(kState, "NV")
        .type(kLatDeg, "36")
        .type(kLatMin, "5 ")
        .type(kLonDeg, "97 ")
        .type(kLonMin, "10")
        .type(kMagVar, "14E")
        .type(kElevation, "2181")
        .type(kScenery, "LAS VEGAS")
        .type(kComments, "Left traffic\r\nRwy 25")
        .press(ui::kOk);
    EXPECT_EQ(add(), ui::kOk);

    // With nothing ticked, a new entry opens with VOR/Airport checked.
    EXPECT_EQ(shown("NAVAID_ENTRY").atStart.checkedIds(), std::vector<int>{kVorAirport});
    const std::vector<NavaidRecord> records = stored('A');
    ASSERT_EQ(records.size(), 1u);
    const NavaidRecord& r = records[0];
    EXPECT_EQ(r.Ident.text(), "ABC");
    EXPECT_EQ(r.Name.text(), "SPRING VALLEY");
    EXPECT_EQ(r.State.text(), "NV");
    // The VOR/Airport type is stored with the code "*" and its long name cut to ten characters.
    EXPECT_EQ(r.TypeCode.text(), "*");
    EXPECT_EQ(r.TypeText.text(), "VOR/NDB an");
    // Trailing blanks in the typed minutes and degrees are stored as typed, not trimmed.
    EXPECT_EQ(r.LatMin.text(), "5 ");
    EXPECT_EQ(r.LonDeg.text(), "97 ");
    EXPECT_EQ(r.MagVar.text(), "14E");
    EXPECT_EQ(r.Elevation.text(), "2181");
    EXPECT_EQ(r.Scenery.text(), "LAS VEGAS");
    EXPECT_EQ(r.Comments.text(), "Left traffic\r\nRwy 25");
    // No slot dialog was opened, so every slot is stored empty.
    EXPECT_TRUE(sameSlots(r, NavaidRecord{}));
    EXPECT_TRUE(texts.empty());
}

// Each type's long name is stored cut to ten characters: "Airport Only" becomes "Airport On",
// while "VOR Only" and "NDB Only" fit as they are.
TEST_F(NavaidEntryTest, AddStoresTheCheckedTypeAndItsTextCutToTen) {
    const struct {
        int button;
        const char* code;
        const char* typeText;
    } cases[] = {{kVorAirport, "*", "VOR/NDB an"},
                 {kVorOnly, "V", "VOR Only"},
                 {kAirportOnly, "A", "Airport On"},
                 {kNdb, "N", "NDB Only"}};
    // Each add appends one more record with the identifier T to T.IDX; the last record is the one
    // just added.
    for (const auto& c : cases) {
        ui.expect("NAVAID_ENTRY").type(kIdent, "T").tick(c.button).press(ui::kOk);
        add();
        const NavaidRecord r = stored('T').back();
        EXPECT_EQ(r.TypeCode.text(), c.code) << c.button;
        EXPECT_EQ(r.TypeText.text(), c.typeText) << c.button;
    }
    EXPECT_EQ(stored('T').size(), 4u);
}

TEST_F(NavaidEntryTest, AddWithFrequenciesAndRunwaysShowsWhatWasTypedWhenReopened) {
    // Each press opens its dialog, and the scripted dialogs below answer in the order they open:
    // frequencies, runways, frequencies again, then runways again.
    ui.expect("NAVAID_ENTRY")
        .type(kIdent, "xyz")
        .press(kFrequencies)
        .press(kRunways)
        .press(kFrequencies)
        .press(kRunways)
        .press(ui::kOk);
    ui.expect("FREQUENCY_ENTRY").type(kAtis1, "118.125").type(kIls1, "I-XYZ 110.3 RWY 25 LEFT").press(ui::kOk);
    ui.expect("RUNWAY_ENTRY").type(kRunway6, "07/25 5000 ASPHALT LIGHTED").press(ui::kOk);
    ui.expect("FREQUENCY_ENTRY").type(kFss, "122.2").press(ui::kOk);
    // Cancel on the second runway dialog keeps what was typed in the first one.
    ui.expect("RUNWAY_ENTRY").press(ui::kCancel);
    EXPECT_EQ(add(), ui::kOk);

    EXPECT_EQ(shown("FREQUENCY_ENTRY", 0).atStart.text(kAtis1), "");  // the first time empty
    // Reopened, the dialog shows the pending text as it will be stored: "118.125" cut to six
    // characters is "118.12", and the ILS and runway texts are cut to twenty.
    EXPECT_EQ(shown("FREQUENCY_ENTRY", 1).atStart.text(kAtis1), "118.12");
    EXPECT_EQ(shown("RUNWAY_ENTRY", 1).atStart.text(kRunway6), "07/25 5000 ASPHALT L");
    const NavaidRecord r = stored('X').at(0);  // a lower-case identifier goes to the capital's file
    EXPECT_EQ(r.Ident.text(), "xyz");
    EXPECT_EQ(r.Freq[0].text(), "118.12");
    EXPECT_EQ(r.Freq[7].text(), "122.2");
    EXPECT_EQ(r.Ils[0].text(), "I-XYZ 110.3 RWY 25 L");
    EXPECT_EQ(r.Runway[5].text(), "07/25 5000 ASPHALT L");
    EXPECT_TRUE(r.Runway[0].empty());
}

// An identifier must name one of the letter files: nothing is written, the dialog stays
// open, and the user can correct it.
TEST_F(NavaidEntryTest, AddRefusesAnIdentifierThatNamesNoLetterFile) {
    // The empty ID and the IDs that begin with '-' or a blank are refused. The dialog stays open,
    // so the same run retypes "9AB" and stores it.
    for (const char* ident : {"", "-AB", " AB"}) {
        SCOPED_TRACE(ident);
        ScriptedToolkit flow;
        flow.expect("NAVAID_ENTRY").type(kIdent, ident).type(kName, "NAME").press(ui::kOk).type(kIdent, "9AB").press(
            ui::kOk);
        flow.expectMessage(*ident ? "The ID " + std::string(ident) +
                                        " does not begin with a letter or a digit.\r\rNavaids are filed by the "
                                        "first character of their ID (A to Z or 0 to 9)."
                                  : "Please enter the navaid's ID.");
        NavaidSnapshot navaids = NavaidSnapshot::load(home.path());
        EXPECT_EQ(runNavaidEntry(flow, {}, navaids, texts, std::nullopt), ui::kOk);
        EXPECT_EQ(flow.messages().at(0).caption, "NAVAID ENTRY");
    }
    // One record per case reached 9.IDX, three in all.
    EXPECT_EQ(stored('9').size(), 3u);
    const std::vector<std::string> entries = home.entries();
    // The 36 files are those created by the fixture, one for each letter A to Z and each digit 0
    // to 9.
    EXPECT_EQ(entries.size(), 36u);  // no file for '-', ' ' or ".IDX"
}

TEST_F(NavaidEntryTest, EditWithoutOpeningTheSlotDialogsKeepsEverySlot) {
    const NavaidRecord before = fullNavaid("ABC", "ALPHA", "NV");
    // The edited record is at index 1, after AAA, so the test also checks that the index picks the
    // right record.
    write('A', {test::navaid("AAA", "FIRST", "NV", "V", 1, 0, 1, 0), before});
    ui.expect("NAVAID_ENTRY").type(kName, "ALPHA FIELD").press(ui::kOk);
    EXPECT_EQ(edit('A', 1), ui::kOk);

    const test::ControlsSnapshot& atStart = shown("NAVAID_ENTRY").atStart;
    EXPECT_EQ(atStart.text(kIdent), "ABC");
    EXPECT_EQ(atStart.text(kMagVar), "14E");
    EXPECT_EQ(atStart.text(kComments), "COMMENT");
    // The stored type code "A" opens with Airport Only checked.
    EXPECT_EQ(atStart.checkedIds(), std::vector<int>{kAirportOnly});
    const std::vector<NavaidRecord> records = stored('A');
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].Name.text(), "ALPHA FIELD");
    EXPECT_EQ(records[1].TypeText.text(), "Airport On");
    EXPECT_TRUE(sameSlots(records[1], before));
    EXPECT_EQ(records[0].Ident.text(), "AAA");
}

TEST_F(NavaidEntryTest, EditShowsTheStoredFrequenciesAndOkWithoutChangesKeepsThem) {
    const NavaidRecord before = fullNavaid("ABC", "ALPHA", "NV");
    write('A', {before});
    ui.expect("NAVAID_ENTRY").press(kFrequencies).press(kRunways).press(ui::kOk);
    ui.expect("FREQUENCY_ENTRY").press(ui::kOk);
    ui.expect("RUNWAY_ENTRY").press(ui::kOk);
    edit('A', 0);
    const test::ControlsSnapshot& frequencies = shown("FREQUENCY_ENTRY").atStart;
    // Each frequency box opens with its own slot, following the box numbering above.
    EXPECT_EQ(frequencies.text(kAtis1), before.Freq[0].text());
    EXPECT_EQ(frequencies.text(kAtis2), before.Freq[1].text());
    EXPECT_EQ(frequencies.text(kFss), before.Freq[7].text());
    EXPECT_EQ(frequencies.text(kApproach1), before.Freq[10].text());
    EXPECT_EQ(frequencies.text(kApproach2), before.Freq[11].text());
    EXPECT_EQ(frequencies.text(kIls1 + 5), before.Ils[5].text());
    EXPECT_EQ(shown("RUNWAY_ENTRY").atStart.text(kRunway1), before.Runway[0].text());
    // Confirming the dialogs without changing anything stores the slots exactly as before.
    EXPECT_TRUE(sameSlots(stored('A')[0], before));
}

// Clearing every box empties the pending texts: opening the dialog again shows the stored
// slots again, and confirming the entry stores empty frequency and ILS slots.
TEST_F(NavaidEntryTest, EditClearingEveryFrequencyStoresEmptySlots) {
    const NavaidRecord before = fullNavaid("ABC", "ALPHA", "NV");
    write('A', {before});
    // The frequency dialog opens twice: the first time every box is cleared and confirmed, the
    // second time it is cancelled.
    ui.expect("NAVAID_ENTRY").press(kFrequencies).press(kFrequencies).press(ui::kOk);
    ui.expect("FREQUENCY_ENTRY").then([](ui::Controls& c) {
        for (int id = 580; id <= 599; ++id) c.setText(id, "");
    }).press(ui::kOk);
    ui.expect("FREQUENCY_ENTRY").press(ui::kCancel);
    edit('A', 0);
    EXPECT_EQ(shown("FREQUENCY_ENTRY", 1).atStart.text(kAtis1), before.Freq[0].text());
    const NavaidRecord after = stored('A')[0];
    for (int k = 0; k < 14; ++k) EXPECT_TRUE(after.Freq[k].empty()) << k;
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(after.Ils[k].empty()) << k;
    // The runway dialog was never opened, so the runway slots keep their stored values.
    EXPECT_EQ(after.Runway[0].text(), before.Runway[0].text());
}

TEST_F(NavaidEntryTest, CancelInFrequenciesWhileEditingKeepsTheSlots) {
    const NavaidRecord before = fullNavaid("ABC", "ALPHA", "NV");
    write('A', {before});
    ui.expect("NAVAID_ENTRY").press(kFrequencies).press(ui::kOk);
    // The typed 999.99 is dropped on Cancel, and the record keeps the slots it had.
    ui.expect("FREQUENCY_ENTRY").type(kAtis1, "999.99").press(ui::kCancel);
    edit('A', 0);
    EXPECT_TRUE(sameSlots(stored('A')[0], before));
}

TEST_F(NavaidEntryTest, EditOfAnUnknownTypeOpensAsVorAirportAndStoresStar) {
    NavaidRecord odd = test::navaid("ABC", "ODD", "NV", "A", 1, 0, 1, 0);
    // "Q" matches none of the four type buttons.
    odd.TypeCode = "Q";
    write('A', {odd});
    ui.expect("NAVAID_ENTRY").press(ui::kOk);
    edit('A', 0);
    EXPECT_EQ(shown("NAVAID_ENTRY").atStart.checkedIds(), std::vector<int>{kVorAirport});
    EXPECT_EQ(stored('A')[0].TypeCode.text(), "*");
    EXPECT_EQ(stored('A')[0].TypeText.text(), "VOR/NDB an");
}

// A new first character moves the record to its new letter file, where the lookups look;
// a change of letter case keeps it in place.
TEST_F(NavaidEntryTest, EditThatChangesTheFirstCharacterMovesTheRecord) {
    const NavaidRecord moving = fullNavaid("ABC", "ALPHA", "NV");
    write('A', {test::navaid("AAA", "ONE", "NV", "V", 1, 0, 1, 0), moving, test::navaid("AZZ", "TWO", "NV", "V", 1, 0, 1, 0)});
    write('X', {test::navaid("XAA", "OTHER", "NV", "V", 1, 0, 1, 0)});
    // The first OK, with the ID cleared, is refused with a message; the second stores XBC.
    ui.expect("NAVAID_ENTRY").type(kIdent, "").press(ui::kOk).type(kIdent, "XBC").press(ui::kOk);
    ui.expectMessage("Please enter the navaid's ID.");  // an edited navaid needs an ID too
    edit('A', 1);

    const std::vector<NavaidRecord> a = stored('A'), x = stored('X');
    // AAA and AZZ close up around the removed ABC, and the record is appended to X.IDX after XAA
    // with every slot kept.
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].Ident.text(), "AAA");
    EXPECT_EQ(a[1].Ident.text(), "AZZ");
    ASSERT_EQ(x.size(), 2u);
    EXPECT_EQ(x[1].Ident.text(), "XBC");
    EXPECT_TRUE(sameSlots(x[1], moving));
    const NavaidSnapshot reread = NavaidSnapshot::load(home.path());
    // The lookup by identifier ignores case; the key is ident, name and state joined, "XBC" +
    // "ALPHA" + "NV".
    EXPECT_EQ(reread.findByIdent("xbc").size(), 1u);
    EXPECT_TRUE(reread.findByKey("XBCALPHANV"));

    ScriptedToolkit again;
    again.expect("NAVAID_ENTRY").type(kIdent, "xbc").press(ui::kOk);
    NavaidSnapshot navaids = NavaidSnapshot::load(home.path());
    // Index 1 in X.IDX is the moved record; changing only its letter case rewrites it in place,
    // with no second copy.
    runNavaidEntry(again, {}, navaids, texts, NavaidRef{'X', 1});
    EXPECT_EQ(stored('X').size(), 2u);
    EXPECT_EQ(stored('X')[1].Ident.text(), "xbc");
}

// A full disk while a letter file is written: the old file stays whole and the error goes
// up to the shell, which reports it and ends the program.
TEST_F(NavaidEntryTest, AFailedWriteLeavesTheOldFileWhole) {
    write('A', {fullNavaid("ABC", "ALPHA", "NV")});
    const std::vector<unsigned char> before = home.readBytes("A.IDX");
    // The hook throws just before each finished temporary file would replace its letter file, so
    // every write in this test fails.
    const BeforeRenameHook previous =
        setBeforeRenameHook([](const std::string& target) { throw IoError(ioerr::kWriteError, target); });
    ui.expect("NAVAID_ENTRY").type(kIdent, "AXY").press(ui::kOk);
    // An add to A.IDX, a move from A to B and a delete must each let the IoError through.
    EXPECT_THROW(add(), IoError);
    ScriptedToolkit moving;
    moving.expect("NAVAID_ENTRY").type(kIdent, "BBC").press(ui::kOk);
    NavaidSnapshot navaids = NavaidSnapshot::load(home.path());
    EXPECT_THROW(runNavaidEntry(moving, {}, navaids, texts, NavaidRef{'A', 0}), IoError);
    EXPECT_THROW(deleteNavaid(navaids, 'A', "ABCALPHANV"), IoError);
    // Restores the hook, so the tests that follow write normally.
    setBeforeRenameHook(previous);
    EXPECT_EQ(home.readBytes("A.IDX"), before);
    EXPECT_TRUE(stored('B').empty());
    EXPECT_EQ(home.entries().size(), 36u);  // no temporary left
}

TEST(DeleteConfirmationText, NamesIdentifierNameAndState) {
    // The type is dropped from the shown line, and four spaces go between the identifier and
    // "name, state".
    EXPECT_EQ(deleteConfirmationText("ABC  SPRING VALLEY, NV  VOR Only"), "Delete ABC    SPRING VALLEY, NV");
    EXPECT_EQ(deleteConfirmationText("ABA  NAME, NV  Airport Only"), "Delete ABA    NAME, NV");
}

class DeleteNavaid : public NavaidEntryTest {};

TEST_F(DeleteNavaid, RemovesEveryRecordWithTheKeyAndClosesUp) {
    const NavaidRecord one = test::navaid("ABC", "ONE", "NV", "V", 1, 0, 1, 0);
    const NavaidRecord two = test::navaid("ABD", "TWO", "NV", "V", 1, 0, 1, 0);
    const NavaidRecord three = test::navaid("ABE", "THREE", "NV", "V", 1, 0, 1, 0);
    const struct {
        const char* name;
        std::vector<NavaidRecord> before;
        std::string key;
        std::vector<std::string> after;  // identifiers left, in order
    } cases[] = {
        {"first of three", {one, two, three}, "ABCONENV", {"ABD", "ABE"}},
        {"last of three", {one, two, three}, "ABETHREENV", {"ABC", "ABD"}},
        {"the only one", {one}, "ABCONENV", {}},
        {"both with the key", {one, two, one}, "ABCONENV", {"ABD"}},
        {"none with the key", {one, two}, "ABCTWONV", {"ABC", "ABD"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write('A', c.before);
        NavaidSnapshot navaids = NavaidSnapshot::load(home.path());
        // Returns how many records were removed, and every record with the key goes: the duplicate
        // ONE is removed twice, and a key that matches nothing removes none.
        EXPECT_EQ(deleteNavaid(navaids, 'A', c.key), c.before.size() - c.after.size());
        std::vector<std::string> left;
        for (const NavaidRecord& r : stored('A')) left.push_back(r.Ident.text());
        EXPECT_EQ(left, c.after);
    }
}

}  // namespace
}  // namespace korvelin
