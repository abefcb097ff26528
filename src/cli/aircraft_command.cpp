// korvelin-cli aircraft: the aircraft list of Aircraft.dat, numbered as `plan --aircraft`
// counts, so a pilot can pick an aircraft without the program's aircraft list.
#include <filesystem>
#include <iostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "storage/aircraft_file.h"
#include "storage/data_paths.h"
#include "storage/io_error.h"
#include "storage/record_file.h"

namespace korvelin::cli {

namespace {

// Help text that main prints for `aircraft --help`. Status 2 comes from the UsageError that the
// argument parsing throws; 1 and 0 are returned below.
constexpr const char* kUsage =
    "Usage: korvelin-cli aircraft [--home DIR]\n"
    "\n"
    "Lists the aircraft of Aircraft.dat in DIR, one line each, separated by tabs: the\n"
    "record number (the N of 'korvelin-cli plan --aircraft N'; record 0 is the first\n"
    "aircraft), the N-number, the type, the takeoff IAS, the cruise IAS at 1,000 ft, the\n"
    "descent IAS and the unit of the speeds (knots or MPH). Every figure is shown as it\n"
    "was typed.\n"
    "\n"
    "  --home DIR  directory of the data files; default: the data directory\n"
    "  --help      this text\n"
    "\n"
    "Exit status: 0 listed, 1 Aircraft.dat missing or unreadable, 2 bad arguments.\n";

constexpr const char* kAircraftFileName = "Aircraft.dat";

int runAircraft(const std::vector<std::string>& args) {
    // Only --home is accepted and there are no flags; a positional argument makes
    // homeWithoutPositionals throw UsageError.
    const Arguments arguments(args, {"--home"}, {});
    const std::string home = homeWithoutPositionals(arguments);
    // A missing file gives exit status 1, and homeHint says why this directory was searched.
    if (!dataFileExists(home, kAircraftFileName)) {
        std::cerr << "korvelin-cli aircraft: the aircraft file " << kAircraftFileName << " is missing in "
                  << terminalText(shortenedPath(home)) << homeHint() << "\n";
        return 1;
    }
    const std::vector<AircraftRecord> records = readAllRecords<AircraftRecord>(AircraftFile(home).path());
    // A file that exists but is empty still exits with 0, and the message goes to standard output,
    // not standard error.
    if (records.empty()) {
        std::cout << kAircraftFileName << " in " << terminalText(shortenedPath(home)) << " holds no aircraft\n";
        return 0;
    }
    for (std::size_t n = 0; n < records.size(); ++n) {
        const AircraftRecord& r = records[n];
        // n is the zero-based record number that plan --aircraft takes, so the first record prints
        // as 0.
        std::cout << n;
        // Each text field passes through terminalText, so control bytes in Aircraft.dat print as
        // escapes instead of reaching the terminal.
        for (const std::string& field :
             {r.nNumber.text(), r.type.text(), r.ias[0].text(), r.ias[1].text(), r.descentIas.text()})
            std::cout << '\t' << terminalText(field);
        // Any speedUnit other than kSpeedUnitKnots prints as MPH.
        std::cout << '\t' << (r.speedUnit == kSpeedUnitKnots ? "knots" : "MPH") << '\n';
    }
    return 0;
}

// This static object adds the command to commands() when the file is linked in.
const CommandRegistration registration{
    {"aircraft", "list the aircraft of Aircraft.dat, numbered as plan --aircraft counts", runAircraft, kUsage}};

}  // namespace

}  // namespace korvelin::cli
