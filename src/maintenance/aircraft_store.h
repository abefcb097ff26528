#pragma once
// Storing aircraft records in "Aircraft.dat" (home directory).

#include <cstddef>
#include <string>

#include "storage/aircraft_record.h"

namespace korvelin {

// Record n of "Aircraft.dat"; a missing file or record is an IoError.
AircraftRecord readAircraft(const std::string& homeDirectory, std::size_t n);

// True when "Aircraft.dat" exists and holds at least one record.
bool hasAircraft(const std::string& homeDirectory);

// Appends the record as the last aircraft; a missing file is made first.
void appendAircraft(const std::string& homeDirectory, const AircraftRecord& record);

// Rewrites record n in place (n below the record count, else an IoError), the other
// records as the file holds them now. `asRead` is record n as the caller read it;
// returns true when the file held another record n (changed by another program
// meanwhile). A DirectoryBusy when another program holds the directory's lock.
bool replaceAircraft(const std::string& homeDirectory, std::size_t n, const AircraftRecord& record,
                     const AircraftRecord& asRead);

}  // namespace korvelin
