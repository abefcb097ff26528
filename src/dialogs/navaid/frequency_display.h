#pragma once
// The frequency displays ("FREQUENCIES"), for reading: FREQ_DISPLAY shows one navaid's
// frequencies and ILS lines (the map's SPECIFICS), FREQ_DISPLAY2 the navaid in the
// current and in the new database side by side (the database update's COMPARE_DLG).

#include "storage/navaid.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace freq_display_ids {
constexpr int kIdent = 1240, kAtis = 1220, kClearance = 1228, kGround = 1229, kTower = 1235, kUnicom = 1232,
              kFss = 1233, kDeparture = 1230, kApproach = 1231, kVor = 1238, kNdb = 1239;
constexpr int kFirstIls = 1222;  // ILS slot k: 1221 + k
}  // namespace freq_display_ids

namespace freq_display2_ids {
// The current navaid's texts; the new navaid's are each 16 higher.
constexpr int kAtis = 601, kIlsFirst = 602, kClearance = 608, kGround = 609, kDeparture = 610,
              kApproach = 611, kUnicom = 612, kFss = 613, kTower = 614, kVor = 615, kNdb = 616;
constexpr int kNewOffset = 16;
}  // namespace freq_display2_ids

const ui::DialogTemplate& freqDisplayTemplate();
const ui::DialogTemplate& freqDisplay2Template();

void runFreqDisplay(ui::Toolkit& toolkit, ui::Owner owner, const Navaid& navaid);
void runFreqDisplay2(ui::Toolkit& toolkit, ui::Owner owner, const Navaid& current, const Navaid& found);

}  // namespace korvelin
