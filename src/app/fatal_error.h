#pragma once
// The fatal error report: an input/output error anywhere ends the program with one
// message naming the error number, its meaning and the file; nothing further is written.

#include <exception>
#include <functional>

#include "ui/toolkit.h"

namespace korvelin {

inline constexpr int kFatalExitStatus = 1;

// Shows the one message box of the report.
void reportFatalError(ui::Toolkit& toolkit, const std::exception& error);

// Runs `work`; an exception that escapes it is reported. Returns 0, or kFatalExitStatus
// after a report.
int runReportingFatalErrors(ui::Toolkit& toolkit, const std::function<void()>& work);

}  // namespace korvelin
