// Navaid Edit and Delete from the main menu: NAVAID_SELECT with the lookups, then the
// entry dialog or the delete question.
#include <gtest/gtest.h>

#include "dialogs/maintenance/navaid_entry_dialogs.h"
#include "storage/navaid_database.h"
#include "storage/record_file.h"
#include "support/records.h"
#include "support/scripted_toolkit.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using namespace navaid_entry_ids;
using test::ScriptedToolkit;

// Control IDs in the lookup dialogs (ID_ENTRY, DATABASE_SELECT, STATE_SELECT) that the scripts
// type into, press or pick from.
constexpr int kIdEntryBox = 350, kDatabaseList = 352, kStateBox = 106, kStateSelect = 105, kStateList = 101;

class NavaidCommandsTest : public ::testing::Test {
protected:
    // Creates every missing letter file in the temporary home, so lookups and writes find an
    // existing file for each letter.
    NavaidCommandsTest() { NavaidDatabase(home.path()).createMissingFiles(); }

    // Replaces the whole letter file with the given records, in order.
    void write(char letter, const std::vector<NavaidRecord>& records) {
        writeAllRecords(home.file(std::string(1, letter) + ".IDX"), records);
    }
    // Returns "ident name" for each record of the letter file, in file order.
    std::vector<std::string> idents(char letter) const {
        std::vector<std::string> out;
        for (const NavaidRecord& r : readAllRecords<NavaidRecord>(home.file(std::string(1, letter) + ".IDX")))
            out.push_back(r.Ident.text() + " " + r.Name.text());
        return out;
    }

    // Returns the first shown dialog of that name; throws instead, so a test fails plainly when
    // the flow never reached that dialog.
    const test::ShownDialog& shown(const std::string& name) const {
        for (const test::ShownDialog& d : ui.dialogs())
            if (d.name == name) return d;
        throw std::runtime_error(name + " was not shown");
    }

    test::TempDir home;
    // Kept between commands, so it may hold records that the files no longer match; the test with
    // the changed file depends on this.
    LoadedNavaids navaids;  // kept across the commands of a test, as the program keeps it
    NavaidState current;
    NavaidEntryTexts texts;
    ScriptedToolkit ui;
};

TEST_F(NavaidCommandsTest, EditFindsTheNavaidByIdAndShowsItsLine) {
    // Two records share the identifier ABC, so the ID lookup has to ask which one is meant.
    write('A', {test::navaid("ABC", "ALPHA", "NV", "V", 36, 0, 115, 0), test::navaid("ABC", "ABEL", "CA", "A", 35, 0, 118, 0)});
    // A text left by an earlier cancelled entry; the edit must start from the record, and texts
    // must be empty afterwards.
    texts[39] = "left from a cancelled entry";
    ui.expect("NAVAID_SELECT").press(ui::kOk).press(kById).press(ui::kOk);  // OK before a choice does nothing
    ui.expect("ID_ENTRY").type(kIdEntryBox, "abc").press(ui::kOk);
    // Row 1 of the list is the second ABC (ABEL, CA), which is the one edited.
    ui.expect("WHICH_ONE").select(1102, 1).press(ui::kOk);
    ui.expect("NAVAID_ENTRY").type(kName, "ABEL FIELD").press(ui::kOk);
    runNavaidEdit(ui, {}, navaids, home.path(), current, texts);

    // The chosen line reads identifier, two spaces, "name, state", two spaces, then the long name
    // of the type; "A" shows as "Airport Only".
    EXPECT_EQ(shown("NAVAID_SELECT").atEnd.text(kChosen), "ABC  ABEL, CA  Airport Only");
    EXPECT_EQ(shown("NAVAID_SELECT").atStart.text(kChosen), "");
    EXPECT_EQ(current.currentLine, "ABC  ABEL, CA  Airport Only");
    // Only the chosen record changes, and it keeps its place after ALPHA.
    EXPECT_EQ(idents('A'), (std::vector<std::string>{"ABC ALPHA", "ABC ABEL FIELD"}));
    EXPECT_TRUE(texts.empty());
}

TEST_F(NavaidCommandsTest, EditAfterAFailedLookupKeepsTheEarlierChoice) {
    write('A', {test::navaid("ABC", "ALPHA", "NV", "V", 36, 0, 115, 0)});
    write('B', {test::navaid("BCD", "BRAVO", "NV", "V", 36, 0, 115, 0)});
    // Row 1 of the database list picks BCD from B.IDX; the ID lookup that follows fails.
    ui.expect("NAVAID_SELECT").press(kByDatabase).press(kById).press(ui::kOk);
    ui.expect("DATABASE_SELECT").select(kDatabaseList, 1).press(ui::kOk);
    ui.expect("ID_ENTRY").type(kIdEntryBox, "ZZZ").press(ui::kOk);
    ui.expectMessage("ZZZ was not found.");
    ui.expect("NAVAID_ENTRY").press(ui::kCancel);
    runNavaidEdit(ui, {}, navaids, home.path(), current, texts);
    EXPECT_EQ(ui.messages().at(0).caption, "Search ID Message");
    // The failed lookup leaves the earlier database choice in place, and the entry opens on BCD.
    EXPECT_EQ(shown("NAVAID_SELECT").atEnd.text(kChosen), "BCD  BRAVO, NV  VOR Only");
    EXPECT_EQ(shown("NAVAID_ENTRY").atStart.text(kIdent), "BCD");
}

// The key comes from the chosen record, so a name holding ", " is edited like any other.
TEST_F(NavaidCommandsTest, EditOfANameWithACommaAndBlank) {
    write('A', {test::navaid("ABC", "SPRING, VALLEY", "NV", "V", 36, 0, 115, 0)});
    ui.expect("NAVAID_SELECT").press(kByState).press(ui::kOk);
    // The state is typed in lower case and the first row of the list is picked.
    ui.expect("STATE_SELECT").type(kStateBox, "nv").press(kStateSelect).select(kStateList, 0).press(ui::kOk);
    ui.expect("NAVAID_ENTRY").type(kElevation, "4000").press(ui::kOk);
    runNavaidEdit(ui, {}, navaids, home.path(), current, texts);
    // Both the name with its comma and the new elevation come back from the file as typed.
    const NavaidRecord r = readAllRecords<NavaidRecord>(home.file("A.IDX")).at(0);
    EXPECT_EQ(r.Name.text(), "SPRING, VALLEY");
    EXPECT_EQ(r.Elevation.text(), "4000");
}

TEST_F(NavaidCommandsTest, DeleteAsksAndRemovesTheChosenNavaid) {
    write('A', {test::navaid("ABC", "ALPHA", "NV", "V", 36, 0, 115, 0), test::navaid("ABD", "DELTA", "NV", "V", 36, 0, 115, 0)});
    ui.expect("NAVAID_SELECT").press(kById).press(ui::kOk);
    ui.expect("ID_ENTRY").type(kIdEntryBox, "ABC").press(ui::kOk);
    // The question puts four spaces between the identifier and "name, state" and leaves out the
    // type.
    ui.expectMessage("Delete ABC    ALPHA, NV", ui::MessageResult::Yes);
    runNavaidDelete(ui, {}, navaids, home.path(), current);
    EXPECT_EQ(ui.messages().at(0).caption, "Delete Navaid");
    EXPECT_EQ(ui.messages().at(0).buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(ui.messages().at(0).icon, ui::MessageIcon::Question);
    EXPECT_EQ(idents('A'), std::vector<std::string>{"ABD DELTA"});
}

TEST_F(NavaidCommandsTest, DeleteAnsweredNoOrCancelledChangesNothing) {
    const std::vector<NavaidRecord> before{test::navaid("ABC", "ALPHA", "NV", "V", 36, 0, 115, 0)};
    write('A', before);
    // Keeps the file's exact bytes, so answering No and cancelling must not even rewrite the same
    // records.
    const std::vector<unsigned char> bytes = home.readBytes("A.IDX");
    ui.expect("NAVAID_SELECT").press(kById).press(ui::kOk);
    ui.expect("ID_ENTRY").type(kIdEntryBox, "ABC").press(ui::kOk);
    ui.expectMessage("Delete ABC    ALPHA, NV", ui::MessageResult::No);
    runNavaidDelete(ui, {}, navaids, home.path(), current);
    ui.expect("NAVAID_SELECT").press(ui::kCancel);
    runNavaidDelete(ui, {}, navaids, home.path(), current);
    EXPECT_EQ(home.readBytes("A.IDX"), bytes);
}

// The file changed while the user chose (another copy of the program deleted the navaid):
// a message names it and nothing is written.
TEST_F(NavaidCommandsTest, EditAndDeleteOfANavaidThatLeftTheFileWriteNothing) {
    const NavaidRecord gone = test::navaid("ABC", "ALPHA", "NV", "V", 36, 0, 115, 0);
    const NavaidRecord other = test::navaid("ABD", "DELTA", "NV", "V", 36, 0, 115, 0);
    const std::string message =
        "ABC  ALPHA, NV  VOR Only\r\ris no longer in the navaid database. Nothing was changed.";
    for (const bool editing : {true, false}) {
        SCOPED_TRACE(editing ? "edit" : "delete");
        write('A', {gone, other});
        ScriptedToolkit flow;
        // After By ID is pressed and before OK, the file is rewritten without ABC, so the loaded
        // records no longer match what is on disk.
        flow.expect("NAVAID_SELECT").press(kById).then([&](ui::Controls&) { write('A', {other}); }).press(ui::kOk);
        flow.expect("ID_ENTRY").type(kIdEntryBox, "ABC").press(ui::kOk);
        if (!editing) flow.expectMessage("Delete ABC    ALPHA, NV", ui::MessageResult::Yes);
        flow.expectMessage(message);
        if (editing)
            runNavaidEdit(flow, {}, navaids, home.path(), current, texts);
        else
            runNavaidDelete(flow, {}, navaids, home.path(), current);
        // The message caption depends on the command: the entry dialog's caption for edit, the
        // delete caption for delete.
        EXPECT_EQ(flow.messages().back().caption, editing ? "NAVAID ENTRY" : "Delete Navaid");
        EXPECT_EQ(idents('A'), std::vector<std::string>{"ABD DELTA"});  // as the other copy left it
    }
}

TEST_F(NavaidCommandsTest, AddClearsTheTextsLeftByACancelledEntry) {
    // Texts left in slots 2 and 18 by a cancelled entry; Add must not bring them back.
    texts[2] = "OLD NAME";
    texts[18] = "118.0";
    // The identifier NEW files the record in N.IDX; the frequency dialog is opened and confirmed
    // without typing anything.
    ui.expect("NAVAID_ENTRY").type(kIdent, "NEW").press(kFrequencies).press(ui::kOk);
    ui.expect("FREQUENCY_ENTRY").press(ui::kOk);
    runNavaidAdd(ui, {}, navaids, home.path(), texts);
    // The frequency dialog opened empty even though texts held a frequency before Add ran.
    EXPECT_EQ(ui.dialogs().front().atStart.text(kFirstFrequencyBox), "");
    const NavaidRecord r = readAllRecords<NavaidRecord>(home.file("N.IDX")).at(0);
    EXPECT_TRUE(r.Name.empty());
    EXPECT_TRUE(r.Freq[0].empty());
}

}  // namespace
}  // namespace korvelin
