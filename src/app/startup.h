#pragma once
// Start-up: the home directory, the setup on a first start, the navaid files, the
// shared texts, the background picture and the main window, in that order.

#include <memory>

#include "app/app_state.h"
#include "app/main_window.h"
#include "ui/toolkit.h"

namespace korvelin {

// Runs start-up up to showing the main window maximised, and returns that window.
std::unique_ptr<MainWindow> startUp(ui::Toolkit& toolkit, AppState& state);

// The whole program: start-up, then the event loop until the main window closes.
// An error that ends the program is reported by reportFatalError; the result is the
// exit status.
int runKorvelin(ui::Toolkit& toolkit, AppState& state);

}  // namespace korvelin
