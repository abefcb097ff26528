#include "app/setup_dialog.h"

#include "storage/setup_file.h"

namespace korvelin {

namespace {

using namespace setup_ids;

constexpr int kDistanceGroup = 1;
constexpr int kFuelGroup = 2;
constexpr std::size_t kPilotNameTaken = 19;

class SetupDialog final : public ui::Dialog {
public:
    explicit SetupDialog(Session& session) : state_(session) {}

    void setUp(ui::Controls& c) override {
        const std::string directory = state_.workingDirectory();
        if (!setupExists(directory)) return;
        state_.setup = readSetup(directory);
        const int distance = state_.setup.distanceUnit.get();
        c.setChecked(distance == 2 ? kStatuteMiles : distance == 3 ? kKilometers : kNauticalMiles, true);
        const int fuel = state_.setup.fuelUnit.get();
        c.setChecked(fuel == 2 ? kImperialGallons : fuel == 3 ? kLiters : kUsGallons, true);
        c.setText(kPilot, state_.setup.pilotName.view());
    }

    bool canClose(ui::Controls& c) override {
        const std::string pilot = c.text(kPilot, kPilotNameTaken);
        const int distance = c.checked(kStatuteMiles) ? 2 : c.checked(kKilometers) ? 3 : 1;
        const int fuel = c.checked(kImperialGallons) ? 2 : c.checked(kLiters) ? 3 : 1;
        const std::string directory = state_.workingDirectory();

        SetupRecord& setup = state_.setup;
        setup.savedDirectory = directory;
        setup.pilotName = pilot;
        setup.distanceUnit.set(static_cast<std::int16_t>(distance));
        setup.fuelUnit.set(static_cast<std::int16_t>(fuel));
        setup.sceneryFlag = 0;
        writeSetup(directory, setup);
        state_.homeDirectory = directory;
        return true;
    }

private:
    Session& state_;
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

int runSetupDialog(ui::Toolkit& toolkit, ui::Owner owner, Session& session) {
    SetupDialog dialog(session);
    return toolkit.runDialog(owner, setupTemplate(), dialog);
}

}  // namespace korvelin
