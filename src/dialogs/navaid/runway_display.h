#pragma once
// The runway displays ("RUNWAYS"), for reading: RUNWAY_DISPLAY shows one navaid's six
// runway lines (the map's SPECIFICS), RUNWAY_DISPLAY2 the navaid in the current and in
// the new database side by side (the database update's COMPARE_DLG).

#include "storage/navaid.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace runway_display_ids {
constexpr int kIdent = 1250;
constexpr int kFirstRunway = 1251;  // runway slot k: 1250 + k
}  // namespace runway_display_ids

namespace runway_display2_ids {
constexpr int kCurrentFirst = 650, kNewFirst = 656;
}

const ui::DialogTemplate& runwayDisplayTemplate();
const ui::DialogTemplate& runwayDisplay2Template();

void runRunwayDisplay(ui::Toolkit& toolkit, ui::Owner owner, const Navaid& navaid);
void runRunwayDisplay2(ui::Toolkit& toolkit, ui::Owner owner, const Navaid& current, const Navaid& found);

}  // namespace korvelin
