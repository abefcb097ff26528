#pragma once
// The SETUP dialog: the pilot's name and the distance and fuel units, stored in
// "setup.dat" in the current working directory. Its OK also moves the home directory to
// the current working directory.

#include "app/app_state.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace setup_ids {
constexpr int kPilot = 101;
constexpr int kNauticalMiles = 105, kStatuteMiles = 106, kKilometers = 107;
constexpr int kUsGallons = 109, kImperialGallons = 110, kLiters = 111;
constexpr int kPilotFrame = 103, kDistanceFrame = 104, kFuelFrame = 108, kUnitsFrame = 114;
}  // namespace setup_ids

const ui::DialogTemplate& setupTemplate();

// Runs the dialog; returns kOk or kCancel.
int runSetupDialog(ui::Toolkit& toolkit, ui::Owner owner, Session& session);

}  // namespace korvelin
