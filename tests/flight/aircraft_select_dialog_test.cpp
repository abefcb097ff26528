// AIRCRAFT_DATABASE_SELECT: lines, the selected aircraft index, OK only with a selection.
#include "dialogs/flight/aircraft_select_dialog.h"

#include <gtest/gtest.h>

#include "storage/record_file.h"
#include "support/scripted_toolkit.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using aircraft_select_ids::kList;

AircraftRecord aircraft(const std::string& nNumber, const std::string& type) {
    AircraftRecord record{};
    record.nNumber = nNumber;
    record.type = type;
    return record;
}

class AircraftSelectTest : public ::testing::Test {
protected:
    // Runs the dialog on the scripted toolkit with the temporary directory as the data home. The
    // result is the button that closed the dialog, and the chosen line's index lands in
    // state.selectedIndex.
    int run() { return runAircraftSelect(ui, ui::Owner(), home.path(), state); }

    test::TempDir home;
    test::ScriptedToolkit ui;
    AircraftState state;
};

TEST_F(AircraftSelectTest, OneLinePerRecordInFileOrderAndTheLineIsTheRecord) {
    writeAllRecords(home.file("aircraft.DAT"),
                    std::vector<AircraftRecord>{aircraft("N12345", "CESSNA 172"), aircraft("N2", "PIPER CUB"),
                                                aircraft("C-GABC", "BEECH BONANZA")});
    ui.expect("AIRCRAFT_DATABASE_SELECT").press(ui::kOk).select(kList, 2).press(ui::kOk);  // OK needs a line
    EXPECT_EQ(run(), ui::kOk);
    const test::ShownDialog& shown = ui.dialogs().at(0);
    EXPECT_EQ(shown.caption, "AIRCRAFT SELECT");
    // Each line is the N-number, three blanks, then the type, in the order of the records in the
    // file.
    EXPECT_EQ(shown.atStart.lines(kList),
              (std::vector<std::string>{"N12345   CESSNA 172", "N2   PIPER CUB", "C-GABC   BEECH BONANZA"}));
    // No line starts selected.
    EXPECT_FALSE(shown.atStart.selected(kList));
    EXPECT_EQ(state.selectedIndex, 2);
}

TEST_F(AircraftSelectTest, ASelectionCountsEvenWhenTheListIsCancelled) {
    // The file is written as Aircraft.dat here and as aircraft.DAT above, and the dialog lists
    // both.
    writeAllRecords(home.file("Aircraft.dat"),
                    std::vector<AircraftRecord>{aircraft("N1", "ONE"), aircraft("N2", "TWO")});
    state.selectedIndex = 0;
    // Selecting a line stores its index at once, so a later Cancel still leaves 1 in state.
    ui.expect("AIRCRAFT_DATABASE_SELECT").select(kList, 1).cancel();
    EXPECT_EQ(run(), ui::kCancel);
    EXPECT_EQ(state.selectedIndex, 1);
}

TEST_F(AircraftSelectTest, WithoutTheAircraftFileTheListIsEmpty) {
    ui.expect("AIRCRAFT_DATABASE_SELECT").press(ui::kOk).cancel();
    EXPECT_EQ(run(), ui::kCancel);
    EXPECT_TRUE(ui.dialogs().at(0).atStart.lines(kList).empty());
    // Opening the list without the file creates no file in the home directory.
    EXPECT_TRUE(home.entries().empty());
}

}  // namespace
}  // namespace korvelin
