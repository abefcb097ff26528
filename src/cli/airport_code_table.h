#pragma once
// The database's airport codes for the commands that name airports as the simulators do,
// with the lines of SIMCODES.TAB that were skipped said on standard error.

#include <iostream>
#include <optional>
#include <string>

#include "cli/cli_args.h"
#include "storage/airport_codes.h"

namespace korvelin::cli {

inline AirportCodes loadAirportCodes(const std::string& command, const std::string& home) {
    AirportCodes codes = AirportCodes::load(home);
    if (const std::optional<std::string> warning = codes.skippedWarning())
        std::cerr << "korvelin-cli " << command << ": " << terminalText(*warning) << "\n";
    return codes;
}

}  // namespace korvelin::cli
