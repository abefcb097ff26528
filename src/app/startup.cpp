#include "app/startup.h"

#include "app/fatal_error.h"
#include "app/setup_dialog.h"
#include "storage/navaid_database.h"
#include "storage/setup_file.h"

namespace korvelin {

std::unique_ptr<MainWindow> startUp(ui::Toolkit& toolkit, AppState& state) {
    auto window = std::make_unique<MainWindow>(toolkit, state);
    Session& session = state.session;
    session.homeDirectory = session.workingDirectory();
    // Without a setup the user is asked for one first; after Cancel the program goes on
    // and asks again at the next start.
    if (setupDamaged(session.workingDirectory()))
        toolkit.message(ui::Owner(), "The setup file setup.dat is damaged.\rPlease enter the setup again.",
                        "Setup");
    if (!setupExists(session.workingDirectory())) runSetupDialog(toolkit, ui::Owner(), session);
    NavaidDatabase(session.homeDirectory).createMissingFiles();
    state.routeRequest.clearTexts();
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
