#include "app/startup.h"

#include "app/fatal_error.h"
#include "app/setup_dialog.h"
#include "storage/navaid_database.h"
#include "storage/setup_file.h"

namespace korvelin {

std::unique_ptr<MainWindow> startUp(ui::Toolkit& toolkit, AppState& state) {
    auto window = std::make_unique<MainWindow>(toolkit, state);
    state.homeDirectory = state.workingDirectory();
    // Without a setup the user is asked for one first; after Cancel the program goes on
    // and asks again at the next start.
    if (!setupExists(state.workingDirectory())) runSetupDialog(toolkit, ui::Owner(), state);
    NavaidDatabase(state.homeDirectory).createMissingFiles();
    state.newRoute.clear();
    state.navaidEntry.clear();
    window->loadBackgroundPicture();
    window->show();
    return window;
}

int runKorvelin(ui::Toolkit& toolkit, AppState& state) {
    return runReportingFatalErrors(toolkit, [&] {
        const std::unique_ptr<MainWindow> window = startUp(toolkit, state);
        toolkit.runEventLoop();
    });
}

}  // namespace korvelin
