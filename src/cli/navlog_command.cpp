// korvelin-cli navlog: computes the flight plan of the working route as korvelin-cli plan
// does and writes its navigation log as a PDF (no report).
#include <iostream>

#include "cli/commands.h"
#include "cli/plan_command.h"

namespace korvelin::cli {

namespace {

// The help text registered for navlog. The options themselves are parsed by runPlanCommand, which
// accepts plan's options, with --out naming the PDF and --navlog not accepted.
constexpr const char* kHelp =
    "Usage: korvelin-cli navlog [--home DIR] --aircraft N [plan's options]\n"
    "                           [--page letter|a4|kneeboard] [--reserve MIN] [--night]\n"
    "                           [--date TEXT] --out FILE.pdf\n"
    "\n"
    "Computes the flight plan of the working route ROUTE.DAT with the options of\n"
    "korvelin-cli plan (see its --help: --vfr, --altitude, --altitudes, --winds,\n"
    "--winds-true, --forecast, --departure-wind, --destination-wind, --pattern or\n"
    "--descent-altitude) and writes the\n"
    "navigation log for the kneeboard: the head with both airports, the route map true to\n"
    "shape, the fuel plan and the leg table with blank ETA and ATA boxes. No report is\n"
    "written; korvelin-cli plan --navlog FILE.pdf writes both.\n"
    "\n"
    "Options:\n"
    "  --out FILE.pdf    the file to write (replaced when it exists)\n"
    "  --page P          letter (default), a4, or kneeboard (5.5 x 8.5 in); legs that do\n"
    "                    not fit go on further pages under the table head\n"
    "  --reserve MIN     the reserve in minutes at cruise burn; default 30, 45 with --night\n"
    "  --night           a night flight: the reserve is 45 minutes\n"
    "  --date TEXT       the date printed in the head; default today (UTC)\n"
    "  --help            this text\n"
    "\n"
    "The fuel plan: the aircraft's startup and taxi fuel, the trip fuel, the reserve, the\n"
    "fuel required and the capacity, with a warning when the fuel required exceeds the\n"
    "capacity or a leg's ground speed is at or below zero.\n"
    "\n"
    "Exit status: 0 written, 1 data error (nothing written), 2 bad arguments.\n";

// All the work is in runPlanCommand. PlanOutput::Navlog makes it require --out as the log's file,
// write no report, and print the log's path on success.
int runNavlog(const std::vector<std::string>& args) {
    return runPlanCommand(args, PlanOutput::Navlog);
}

// A namespace-scope object, so it is constructed during this file's static initialization. It is
// given the name, one-line summary, runner and help text.
const CommandRegistration kNavlog{
    {"navlog", "compute the flight plan of ROUTE.DAT and write its navigation log (PDF)", runNavlog, kHelp}};

}  // namespace

}  // namespace korvelin::cli
