// Aircraft Add and Edit with the cruise airspeed table, as scripted dialog flows.
#include <gtest/gtest.h>

#include <cstring>

#include "dialogs/maintenance/aircraft_entry.h"
#include "storage/io_error.h"
#include "storage/record_file.h"
#include "storage/safe_write.h"
#include "support/scripted_toolkit.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using namespace aircraft_entry_ids;
using test::ScriptedToolkit;

// Control ids the scripts type into; the Add and Edit forms use separate ids for the same fields,
// for example the type is 102 in Add and 502 in Edit.
constexpr int kAddNNumber = 101, kAddType = 102, kAddTakeoffIas = 109;
constexpr int kEditNNumber = 501, kEditType = 502, kEditTakeoffIas = 503, kEditClimbRate = 513;
const std::string kNoCruiseMessage =
    "The CRUISE INDICATED AIRSPEED for the %s has not been entered or is zero.\r\r"
    "Please correct this before continuing.";

// Replaces the only %s with the type; for example, "PIPER CUB" gives "The CRUISE INDICATED
// AIRSPEED for the PIPER CUB has not been entered…".
std::string noCruiseMessage(const std::string& type) {
    std::string text = kNoCruiseMessage;
    return text.replace(text.find("%s"), 2, type);
}

// A record with takeoff speed 65 in ias[0] and the same cruise speed in all fifty cruise slots
// ias[1..50], knots and arm unit 1; r{} zeroes every other byte so whole records can be compared.
AircraftRecord aircraft(const std::string& nNumber, const std::string& type, const std::string& cruiseIas) {
    AircraftRecord r{};
    r.nNumber = nNumber;
    r.type = type;
    r.ias[0] = "65";
    for (int k = 1; k <= 50; ++k) r.ias[k] = cruiseIas;
    r.climbRate = "700";
    r.speedUnit = kSpeedUnitKnots;
    r.armUnit.set(1);
    return r;
}

// Compares raw bytes, so every field must match, including those no assertion names.
bool sameBytes(const AircraftRecord& a, const AircraftRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class AircraftEntryTest : public ::testing::Test {
protected:
    // Replaces the whole of Aircraft.dat with exactly these records.
    void writeAircraft(const std::vector<AircraftRecord>& records) {
        writeAllRecords(home.file("Aircraft.dat"), records);
    }
    std::vector<AircraftRecord> stored() const { return readAllRecords<AircraftRecord>(home.file("Aircraft.dat")); }
    // Returns the nth showing of the named dialog, counting from 0; each earlier match decrements
    // nth until it reaches zero, and fewer showings throw.
    const test::ShownDialog& shown(const std::string& name, std::size_t nth = 0) const {
        for (const test::ShownDialog& d : ui.dialogs())
            if (d.name == name && nth-- == 0) return d;
        throw std::runtime_error(name + " was not shown");
    }
    // The worked example typed into CRUISE_IAS: 105 from 1,000 ft, 110 from 5,000, 115 from 8,000.
    void typeWorkedExample() {
        // Row 1 gets only a speed: its altitude box is left empty and later shows as 1000, so
        // slots 1–4 hold 105, slots 5–7 hold 110 and slots 8–50 hold 115.
        ui.expect("CRUISE_IAS")
            .type(cruiseIasBox(1), "105")
            .type(cruiseAltitudeBox(2), "5000")
            .type(cruiseIasBox(2), "110")
            .type(cruiseAltitudeBox(3), "8000")
            .type(cruiseIasBox(3), "115")
            .press(ui::kOk);
    }

    // Each test gets its own directory, holding only the Aircraft.dat it writes.
    test::TempDir home;
    // Passed to the run functions; tests read selectedIndex and current from it afterwards.
    AircraftState state;
    ScriptedToolkit ui;
};

TEST_F(AircraftEntryTest, AddStoresTheFormAndTheWorkedExampleTable) {
    writeAircraft({aircraft("N1", "FIRST", "100")});
    // A current aircraft is set so the test can show that Add copies nothing from it.
    state.current = aircraft("OLD", "LEFT OVER", "90");
    ui.expect("AIRCRAFT_ENTRY")
        .type(kAddNNumber, "N12345ABCDEF")  // 12 characters: the first 9 are kept
        .type(kAddType, "CESSNA 172")
        .type(kAddTakeoffIas, "60")
        .tick(kAddKnots)
        .tick(kInches)
        .press(kAddCruise)
        .press(ui::kOk);
    // The cruise dialog's script is queued after the form's, matching the order in which the
    // form's Cruise button opens it.
    typeWorkedExample();
    EXPECT_EQ(runAircraftAdd(ui, {}, home.path(), state), ui::kOk);

    // Add mode starts with no box ticked and an empty type, even though state.current holds an
    // aircraft.
    EXPECT_TRUE(shown("AIRCRAFT_ENTRY").atStart.checkedIds().empty());
    EXPECT_EQ(shown("AIRCRAFT_ENTRY").atStart.text(kAddType), "");
    EXPECT_EQ(shown("CRUISE_IAS").atStart.text(cruiseAltitudeBox(1)), "");  // add mode starts empty
    const std::vector<AircraftRecord> records = stored();
    ASSERT_EQ(records.size(), 2u);
    const AircraftRecord& added = records[1];
    // The twelve typed characters are cut to their first nine.
    EXPECT_EQ(added.nNumber.text(), "N12345ABC");
    EXPECT_EQ(added.type.text(), "CESSNA 172");
    EXPECT_EQ(added.ias[0].text(), "60");
    EXPECT_EQ(added.speedUnit, kSpeedUnitKnots);
    // Ticking inches stores arm unit 1; compare the unticked case, which stores 2.
    EXPECT_EQ(added.armUnit.get(), 1);
    for (int k = 1; k <= 50; ++k)
        EXPECT_EQ(added.ias[k].text(), k < 5 ? "105" : k < 8 ? "110" : "115") << k;
    EXPECT_TRUE(added.climbRate.empty());  // nothing of the previous current aircraft
    // The new aircraft is appended, and the existing record stays byte-for-byte as written.
    EXPECT_TRUE(sameBytes(records[0], aircraft("N1", "FIRST", "100")));
}

// Opened again while adding, the cruise table shows what was entered the first time, and
// OK there keeps it: the aircraft is stored with it.
TEST_F(AircraftEntryTest, AddModeCruiseTableOpenedTwiceKeepsTheTable) {
    writeAircraft({aircraft("N1", "FIRST", "100")});
    // Cruise is pressed twice, so two CRUISE_IAS scripts are queued: the worked example first,
    // then a plain OK.
    ui.expect("AIRCRAFT_ENTRY").type(kAddType, "BONANZA").press(kAddCruise).press(kAddCruise).press(ui::kOk);
    typeWorkedExample();
    ui.expect("CRUISE_IAS").press(ui::kOk);
    EXPECT_EQ(runAircraftAdd(ui, {}, home.path(), state), ui::kOk);

    EXPECT_EQ(shown("CRUISE_IAS", 0).atStart.text(cruiseAltitudeBox(1)), "");
    // The second opening is rebuilt from what the first stored: three rows, with the fourth left
    // empty.
    const test::ControlsSnapshot& again = shown("CRUISE_IAS", 1).atStart;
    const std::vector<std::pair<std::string, std::string>> rows{{"1000", "105"}, {"5000", "110"}, {"8000", "115"}};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(again.text(cruiseAltitudeBox(r)), rows[static_cast<std::size_t>(r - 1)].first) << r;
        EXPECT_EQ(again.text(cruiseIasBox(r)), rows[static_cast<std::size_t>(r - 1)].second) << r;
    }
    EXPECT_EQ(again.text(cruiseAltitudeBox(4)), "");
    EXPECT_TRUE(ui.messages().empty());
    ASSERT_EQ(stored().size(), 2u);
    for (int k = 1; k <= 50; ++k)
        EXPECT_EQ(stored()[1].ias[k].text(), k < 5 ? "105" : k < 8 ? "110" : "115") << k;
}

TEST_F(AircraftEntryTest, AddWithoutCruiseTableNamesTheTypeAndStaysOpen) {
    writeAircraft({aircraft("N1", "FIRST", "100")});
    // then() runs after OK is refused, while the form is still open, proving its entries survive
    // the error.
    ui.expect("AIRCRAFT_ENTRY").type(kAddType, "PIPER CUB").press(ui::kOk).then([](ui::Controls& c) {
        EXPECT_EQ(c.text(kAddType), "PIPER CUB");  // still open with its entries
    }).press(ui::kCancel);
    ui.expectMessage(noCruiseMessage("PIPER CUB"));
    // Cancel after the error ends the flow with kCancel, and the file still holds only the first
    // aircraft.
    EXPECT_EQ(runAircraftAdd(ui, {}, home.path(), state), ui::kCancel);
    EXPECT_EQ(ui.messages().at(0).caption, "AIRCRAFT DATA ERROR");
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(AircraftEntryTest, AddWithoutUnitsStoresMilesPerHourAndMillimetres) {
    writeAircraft({aircraft("N1", "FIRST", "100")});
    // No unit box is ticked on this form.
    ui.expect("AIRCRAFT_ENTRY").type(kAddType, "T").press(kAddCruise).press(ui::kOk);
    ui.expect("CRUISE_IAS").type(cruiseIasBox(1), "90").press(ui::kOk);
    runAircraftAdd(ui, {}, home.path(), state);
    ASSERT_EQ(stored().size(), 2u);
    EXPECT_EQ(stored()[1].speedUnit, kSpeedUnitMph);
    // With nothing ticked, the defaults are miles per hour and arm unit 2.
    EXPECT_EQ(stored()[1].armUnit.get(), 2);
}

// The form's OK stores into a file that holds no aircraft yet, and makes a missing one.
TEST_F(AircraftEntryTest, AddToAnEmptyOrMissingFileAppends) {
    // Each pass uses its own directory and toolkit, so the empty-file and missing-file runs share
    // nothing.
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing file" : "empty file");
        test::TempDir dir;
        if (!missing) dir.writeBytes("Aircraft.dat", {});
        ScriptedToolkit flow;
        flow.expect("AIRCRAFT_ENTRY").type(kAddType, "NEW").press(kAddCruise).press(ui::kOk);
        flow.expect("CRUISE_IAS").type(cruiseIasBox(1), "95").press(ui::kOk);
        EXPECT_EQ(runAircraftAdd(flow, {}, dir.path(), state), ui::kOk);
        const auto records = readAllRecords<AircraftRecord>(dir.file("Aircraft.dat"));
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].type.text(), "NEW");
        // One speed typed in row 1 fills every slot up to 50.
        EXPECT_EQ(records[0].ias[50].text(), "95");
    }
}

TEST_F(AircraftEntryTest, EditShowsTheSelectedAircraftAndReplacesOnlyIt) {
    AircraftRecord third = aircraft("N3", "THIRD", "120");
    third.speedUnit = kSpeedUnitMph;
    third.armUnit.set(2);
    writeAircraft({aircraft("N1", "FIRST", "100"), aircraft("N2", "SECOND", "110"), third});
    // Index 2 of list control 405 is the third aircraft, N3.
    ui.expect("AIRCRAFT_DATABASE_SELECT").select(405, 2).press(ui::kOk);
    ui.expect("EDIT_AIRCRAFT_ENTRY").type(kEditClimbRate, "850").tick(kEditKnots).press(ui::kOk);
    EXPECT_EQ(runAircraftEdit(ui, {}, home.path(), state), ui::kOk);

    const test::ControlsSnapshot& atStart = shown("EDIT_AIRCRAFT_ENTRY").atStart;
    EXPECT_EQ(atStart.text(kEditNNumber), "N3");
    EXPECT_EQ(atStart.text(kEditType), "THIRD");
    EXPECT_EQ(atStart.text(kEditTakeoffIas), "65");
    // The ticked boxes come from the stored record: arm unit 2 shows as millimetres, and the speed
    // unit shows as mph.
    EXPECT_EQ(atStart.checkedIds(), (std::vector<int>{kMillimeters, kEditMph}));
    const std::vector<AircraftRecord> records = stored();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRUE(sameBytes(records[0], aircraft("N1", "FIRST", "100")));
    EXPECT_TRUE(sameBytes(records[1], aircraft("N2", "SECOND", "110")));
    EXPECT_EQ(records[2].climbRate.text(), "850");
    // Ticking knots changes only the speed unit; the arm unit stays 2 and the cruise slots keep
    // 120.
    EXPECT_EQ(records[2].speedUnit, kSpeedUnitKnots);
    EXPECT_EQ(records[2].armUnit.get(), 2);
    EXPECT_EQ(records[2].ias[7].text(), "120");
}

TEST_F(AircraftEntryTest, CancelInTheListStillChangesTheSelectedIndex) {
    writeAircraft({aircraft("N1", "FIRST", "100"), aircraft("N2", "SECOND", "110"), aircraft("N3", "T", "1")});
    // The list selection is made and then the list is cancelled.
    ui.expect("AIRCRAFT_DATABASE_SELECT").select(405, 2).press(ui::kCancel);
    EXPECT_EQ(runAircraftEdit(ui, {}, home.path(), state), ui::kCancel);
    // Even though the list was cancelled, the selection index is kept in state.
    EXPECT_EQ(state.selectedIndex, 2);
}

// In edit mode the table is stored when CRUISE_IAS closes with OK, even when the form is
// then cancelled; opening it again shows the three rows of the worked example.
TEST_F(AircraftEntryTest, EditModeCruiseTableIsStoredAtOnceAndShownAsItsSteps) {
    writeAircraft({aircraft("N1", "FIRST", "100"), aircraft("N2", "SECOND", "110")});
    ui.expect("AIRCRAFT_DATABASE_SELECT").select(405, 1).press(ui::kOk);
    // Cruise is pressed twice and the form is then cancelled, so the typed type is never stored.
    ui.expect("EDIT_AIRCRAFT_ENTRY").type(kEditType, "NOT STORED").press(kEditCruise).press(kEditCruise).press(
        ui::kCancel);
    typeWorkedExample();
    ui.expect("CRUISE_IAS").press(ui::kCancel);
    runAircraftEdit(ui, {}, home.path(), state);

    const test::ControlsSnapshot& first = shown("CRUISE_IAS", 0).atStart;
    EXPECT_EQ(first.text(cruiseAltitudeBox(1)), "1000");
    // A flat table of 110 shows as a single row at 1000 ft.
    EXPECT_EQ(first.text(cruiseIasBox(1)), "110");
    EXPECT_EQ(first.text(cruiseAltitudeBox(2)), "");
    const test::ControlsSnapshot& again = shown("CRUISE_IAS", 1).atStart;
    const std::vector<std::pair<std::string, std::string>> rows{
        {"1000", "105"}, {"5000", "110"}, {"8000", "115"}, {"", ""}};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(again.text(cruiseAltitudeBox(r)), rows[static_cast<std::size_t>(r - 1)].first) << r;
        EXPECT_EQ(again.text(cruiseIasBox(r)), rows[static_cast<std::size_t>(r - 1)].second) << r;
    }
    const AircraftRecord edited = stored()[1];
    // The cancelled form left the type as it was, yet the cruise table accepted with OK was
    // stored.
    EXPECT_EQ(edited.type.text(), "SECOND");
    EXPECT_EQ(edited.ias[4].text(), "105");
    EXPECT_EQ(edited.ias[8].text(), "115");
    EXPECT_TRUE(sameBytes(stored()[0], aircraft("N1", "FIRST", "100")));
}

TEST_F(AircraftEntryTest, EditModeShowsOnlyTheFirstNineChanges) {
    AircraftRecord many = aircraft("N1", "MANY", "100");
    // The values step down once per slot from 149 at slot 1 to 138 at slot 12, then stay at 138.
    for (int k = 1; k <= 50; ++k) many.ias[k] = std::to_string(150 - std::min(k, 12));
    writeAircraft({many});
    ui.expect("AIRCRAFT_DATABASE_SELECT").select(405, 0).press(ui::kOk);
    ui.expect("EDIT_AIRCRAFT_ENTRY").press(kEditCruise).press(ui::kCancel);
    ui.expect("CRUISE_IAS").press(ui::kOk);
    runAircraftEdit(ui, {}, home.path(), state);
    const test::ControlsSnapshot& rows = shown("CRUISE_IAS").atStart;
    // Row 10 is the ninth change after row 1 (149); it shows 140 at 10000 ft, and the changes to
    // 139 and 138 at slots 11 and 12 are not shown.
    EXPECT_EQ(rows.text(cruiseAltitudeBox(10)), "10000");
    EXPECT_EQ(rows.text(cruiseIasBox(10)), "140");
    const AircraftRecord rebuilt = stored()[0];
    // Pressing OK on the shown rows rebuilds the table, so 140 now runs on past slot 10 while slot
    // 9 keeps 141.
    EXPECT_EQ(rebuilt.ias[11].text(), "140");
    EXPECT_EQ(rebuilt.ias[12].text(), "140");
    EXPECT_EQ(rebuilt.ias[9].text(), "141");
}

// A full disk while the file is written: the old file stays whole and the error goes up
// to the shell, which reports it and ends the program.
TEST_F(AircraftEntryTest, AFailedWriteLeavesTheOldFileWhole) {
    writeAircraft({aircraft("N1", "FIRST", "100"), aircraft("N2", "SECOND", "110")});
    const std::vector<unsigned char> before = home.readBytes("Aircraft.dat");
    // The hook throws just before the finished temporary file would replace Aircraft.dat, standing
    // in for a failed write.
    const BeforeRenameHook previous =
        setBeforeRenameHook([](const std::string& target) { throw IoError(ioerr::kWriteError, target); });
    ui.expect("AIRCRAFT_ENTRY").type(kAddType, "NEW").press(kAddCruise).press(ui::kOk);
    ui.expect("CRUISE_IAS").type(cruiseIasBox(1), "95").press(ui::kOk);
    // The IoError reaches the caller instead of being reported inside the dialog.
    EXPECT_THROW(runAircraftAdd(ui, {}, home.path(), state), IoError);
    ScriptedToolkit edit;
    edit.expect("AIRCRAFT_DATABASE_SELECT").select(405, 1).press(ui::kOk);
    edit.expect("EDIT_AIRCRAFT_ENTRY").press(kEditCruise);
    edit.expect("CRUISE_IAS").type(cruiseIasBox(1), "95").press(ui::kOk);
    EXPECT_THROW(runAircraftEdit(edit, {}, home.path(), state), IoError);
    // Restores the earlier hook so later tests write normally.
    setBeforeRenameHook(previous);
    EXPECT_EQ(home.readBytes("Aircraft.dat"), before);
    // Only Aircraft.dat is left: neither failed write leaves its temporary file behind.
    EXPECT_EQ(home.entries(), std::vector<std::string>{"Aircraft.dat"});  // no temporary left
}

}  // namespace
}  // namespace korvelin
