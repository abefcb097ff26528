#pragma once
// RUNWAY_DISPLAY ("RUNWAYS"): a navaid's six runway lines, for reading.

#include "storage/navaid.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace runway_display_ids {
constexpr int kIdent = 1250;
constexpr int kFirstRunway = 1251;  // runway slot k: 1250 + k
}  // namespace runway_display_ids

const ui::DialogTemplate& runwayDisplayTemplate();

void runRunwayDisplay(ui::Toolkit& toolkit, ui::Owner owner, const Navaid& navaid);

}  // namespace korvelin
