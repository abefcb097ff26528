#pragma once
// FORECAST ("WINDS ALOFT FORECAST"): the winds and temperatures aloft bulletin, pasted
// into the box or read from a saved text file with "Open File…". OK reads it; a bulletin
// that cannot be read is named in a message and the dialog stays open.

#include <optional>

#include "forecast/bulletin.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace forecast_ids {
constexpr int kText = 1401, kOpenFile = 1402;
}  // namespace forecast_ids

const ui::DialogTemplate& forecastTemplate();

// The bulletin on OK, nothing on Cancel.
std::optional<Bulletin> runForecastEntry(ui::Toolkit& toolkit, ui::Owner owner);

}  // namespace korvelin
