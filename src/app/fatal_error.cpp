#include "app/fatal_error.h"

#include <string>

#include "storage/io_error.h"

namespace korvelin {

void reportFatalError(ui::Toolkit& toolkit, const std::exception& error) {
    // An IoError reads "Run-time error 100: disk read error in /path"; anything else is
    // a fault of the program and says so.
    const bool ioError = dynamic_cast<const IoError*>(&error) != nullptr;
    const std::string text =
        ioError ? std::string(error.what()) : "Internal error: " + std::string(error.what());
    toolkit.message(ui::Owner(), text, "Korvelin");
}

int runReportingFatalErrors(ui::Toolkit& toolkit, const std::function<void()>& work) {
    try {
        work();
        return 0;
    } catch (const std::exception& error) {
        reportFatalError(toolkit, error);
        return kFatalExitStatus;
    }
}

}  // namespace korvelin
