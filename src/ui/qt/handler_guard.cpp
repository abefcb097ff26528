#include "ui/qt/handler_guard.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace korvelin::ui::qt {

namespace {
FatalHandler& handler() {
    static FatalHandler current;
    return current;
}
}  // namespace

void setFatalHandler(FatalHandler fatal) { handler() = std::move(fatal); }

void handleFatal(const std::exception& error) {
    static bool reporting = false;
    // An error while the report itself is shown ends the program at once.
    if (!reporting && handler()) {
        reporting = true;
        try {
            handler()(error);
        } catch (...) {
        }
    } else {
        std::fprintf(stderr, "korvelin: %s\n", error.what());
    }
    std::fflush(nullptr);
    std::_Exit(1);
}

}  // namespace korvelin::ui::qt
