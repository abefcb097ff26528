#pragma once
// Qt must never see an exception: every call from Qt into the program's logic goes
// through guarded(), which hands an escaping exception to the fatal error handler. The
// handler reports it and ends the process; it does not return.

#include <exception>
#include <functional>
#include <stdexcept>

namespace korvelin::ui::qt {

using FatalHandler = std::function<void(const std::exception&)>;

// Replaces the handler (the default writes to standard error and exits with status 1).
void setFatalHandler(FatalHandler handler);

[[noreturn]] void handleFatal(const std::exception& error);

template <typename Work>
void guarded(Work&& work) noexcept {
    try {
        work();
    } catch (const std::exception& error) {
        handleFatal(error);
    } catch (...) {
        handleFatal(std::runtime_error("unknown exception"));
    }
}

}  // namespace korvelin::ui::qt
