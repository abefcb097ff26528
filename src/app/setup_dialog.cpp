/*
 * Binds the SETUP dialog's controls to the session's setup record and writes that record back on
 * OK. The constructor maps the pilot field and two radio groups onto fields of state_.setup
 * through form_. setUp first sets the control limits, then reads and shows the setup only when a
 * setup file exists in the working directory. canClose stores the controls into the record, stamps
 * it with the working directory, writes it and makes that directory the home directory.
 * runSetupDialog builds a fresh dialog for each run over the layout that setupTemplate keeps in
 * one static.
 */
#include "app/setup_dialog.h"

#include "storage/setup_file.h"
#include "ui/form.h"

namespace korvelin {

namespace {

using namespace setup_ids;

// The distance radios carry group 1 and the fuel radios group 2 in setupTemplate, which keeps the
// two sets of choices apart.
constexpr int kDistanceGroup = 1;
constexpr int kFuelGroup = 2;
// The pilot's name field holds 20 characters; the dialog gives it at most 19.
constexpr std::size_t kPilotNameTaken = 19;

class SetupDialog final : public ui::Dialog {
public:
    explicit SetupDialog(Session& session) : state_(session) {
        SetupRecord& setup = state_.setup;
        // Each radio ID maps to a stored value: distance uses storedValue of each DistanceUnit,
        // and fuel uses the plain numbers 1 to 3 for US gallons, Imperial gallons and litres.
        form_.text(kPilot, setup.pilotName, kPilotNameTaken)
            .radios(setup.distanceUnit, {{kNauticalMiles, storedValue(DistanceUnit::NauticalMiles)},
                                         {kStatuteMiles, storedValue(DistanceUnit::StatuteMiles)},
                                         {kKilometers, storedValue(DistanceUnit::Kilometres)}})
            .radios(setup.fuelUnit, {{kUsGallons, 1}, {kImperialGallons, 2}, {kLiters, 3}});
    }

    // With no setup file the box stays empty and no unit is chosen.
    void setUp(ui::Controls& c) override {
        // The limits are set before the early return, so they hold even when no setup file exists.
        form_.limit(c);
        const std::string directory = state_.workingDirectory();
        if (!setupExists(directory)) return;
        // The record is assigned in place, so the record fields that the constructor passed to
        // form_ stay the same objects.
        state_.setup = readSetup(directory);
        form_.show(c);
    }

    bool canClose(ui::Controls& c) override {
        const std::string directory = state_.workingDirectory();
        SetupRecord& setup = state_.setup;
        // The controls go into the record first; the directory and a zero sceneryFlag then
        // overwrite whatever the file or the form left in those fields.
        form_.store(c);
        setup.savedDirectory = directory;
        setup.sceneryFlag = 0;
        writeSetup(directory, setup);
        // The home directory follows the working directory only after the write; any run that
        // reaches the end returns true, so OK closes the dialog.
        state_.homeDirectory = directory;
        return true;
    }

private:
    Session& state_;
    ui::Form form_;
};

}  // namespace

const ui::DialogTemplate& setupTemplate() {
    static const ui::DialogTemplate kSetup{
        "SETUP",
        "KORVELIN FOR WINDOWS SETUP",
        {
            ui::frame(kPilotFrame, "", {ui::row({ui::label("&Pilot:"), ui::edit(kPilot).width(24)})}),
            ui::frame(kUnitsFrame, "Units",
                      {ui::row({
                          ui::frame(kDistanceFrame, "Distance",
                                    {ui::radio(kNauticalMiles, "&Nautical Miles", kDistanceGroup),
                                     ui::radio(kStatuteMiles, "&Statute Miles", kDistanceGroup),
                                     ui::radio(kKilometers, "&Kilometers", kDistanceGroup)}),
                          ui::frame(kFuelFrame, "Fuel",
                                    {ui::radio(kUsGallons, "&US Gallons", kFuelGroup),
                                     ui::radio(kImperialGallons, "&Imperial Gallons", kFuelGroup),
                                     ui::radio(kLiters, "&Liters", kFuelGroup)}),
                      })}),
            ui::buttons({ui::okButton(), ui::cancelButton()}),
        }};
    return kSetup;
}

// The dialog object lives only for this call, and the result is whatever runDialog returns.
int runSetupDialog(ui::Toolkit& toolkit, ui::Owner owner, Session& session) {
    SetupDialog dialog(session);
    return toolkit.runDialog(owner, setupTemplate(), dialog);
}

}  // namespace korvelin
