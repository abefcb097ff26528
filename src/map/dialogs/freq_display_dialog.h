#pragma once
// FREQ_DISPLAY ("FREQUENCIES"): a navaid's frequencies and ILS lines, for reading.

#include "storage/navaid.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace freq_display_ids {
constexpr int kIdent = 1240, kAtis = 1220, kClearance = 1228, kGround = 1229, kTower = 1235, kUnicom = 1232,
              kFss = 1233, kDeparture = 1230, kApproach = 1231, kVor = 1238, kNdb = 1239;
constexpr int kFirstIls = 1222;  // ILS slot k: 1221 + k
}  // namespace freq_display_ids

const ui::DialogTemplate& freqDisplayTemplate();

void runFreqDisplay(ui::Toolkit& toolkit, ui::Owner owner, const Navaid& navaid);

}  // namespace korvelin
