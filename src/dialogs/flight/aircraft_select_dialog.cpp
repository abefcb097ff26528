/*
 * Shows the records of Aircraft.dat in a list dialog and records the chosen record's index in
 * AircraftState. setUp adds one line per record and tags each line with its position, so the
 * selected data is the record index. notify stores that index on every selection change, and
 * canClose returns false while no line is selected. chooseAircraftToPlan runs the list, reads the
 * chosen record as the current aircraft, and turns it down when cruiseAirspeedCheck returns a
 * message.
 */
#include "dialogs/flight/aircraft_select_dialog.h"

#include <vector>

#include "flight/aircraft_checks.h"
#include "storage/data_paths.h"
#include "storage/record_file.h"

namespace korvelin {

namespace {

using aircraft_select_ids::kList;

constexpr const char* kAircraftFileName = "Aircraft.dat";

class AircraftSelectDialog final : public ui::Dialog {
public:
    AircraftSelectDialog(const std::string& home, AircraftState& aircraft)
        : home_(home), aircraft_(aircraft) {}

    void setUp(ui::Controls& c) override {
        if (!dataFileExists(home_, kAircraftFileName)) return;
        std::vector<ui::ListLine> lines;
        for (const AircraftRecord& record : readAllRecords<AircraftRecord>(AircraftFile(home_).path()))
            lines.push_back({aircraftListLine(record), lines.size()});
        c.addLinesWithData(kList, std::move(lines));
    }

    void notify(ui::Controls& c, int id, ui::Event event) override {
        if (id != kList || event != ui::Event::SelectionChanged) return;
        if (const std::optional<std::size_t> record = c.selectedData(kList))
            aircraft_.selectedIndex = static_cast<std::int16_t>(*record);
    }

    bool canClose(ui::Controls& c) override { return c.selectedIndex(kList).has_value(); }

private:
    // Both are references: the dialog must not outlive the home string and the state passed to it.
    const std::string& home_;
    AircraftState& aircraft_;
};

}  // namespace

const ui::DialogTemplate& aircraftSelectTemplate() {
    static const ui::DialogTemplate kTemplate{"AIRCRAFT_DATABASE_SELECT",
                                              "AIRCRAFT SELECT",
                                              {
                                                  ui::listBox(kList).notify().width(40),
                                                  ui::buttons({ui::okButton(), ui::cancelButton()}),
                                              }};
    return kTemplate;
}

int runAircraftSelect(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                      AircraftState& aircraft) {
    AircraftSelectDialog dialog(homeDirectory, aircraft);
    return toolkit.runDialog(owner, aircraftSelectTemplate(), dialog);
}

bool chooseAircraftToPlan(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                          AircraftState& aircraft) {
    if (runAircraftSelect(toolkit, owner, homeDirectory, aircraft) != ui::kOk) return false;
    const AircraftFile aircraftFile(homeDirectory);
    // With no records, the current aircraft stays as it was, and it is still checked below.
    if (aircraftFile.count() > 0)
        aircraft.current = aircraftFile.read(static_cast<std::size_t>(aircraft.selectedIndex));
    if (const std::optional<UserMessage> refusal = cruiseAirspeedCheck(aircraft.current)) {
        toolkit.message(owner, refusal->text, refusal->caption);
        return false;
    }
    return true;
}

}  // namespace korvelin
