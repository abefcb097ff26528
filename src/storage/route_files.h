#pragma once
// The working route "ROUTE.DAT" and the saved routes (stem, one digit, ".RTE") in the
// home directory. Every operation opens the file, works and closes it.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "storage/route_record.h"

namespace korvelin {

class WorkingRoute {
public:
    explicit WorkingRoute(std::string homeDirectory) : home_(std::move(homeDirectory)) {}

    std::string path() const;
    bool exists() const;
    void create() const;
    void append(const RouteRecord& record) const;
    std::size_t count() const;
    RouteRecord read(std::size_t k) const;
    std::vector<RouteRecord> readAll() const;
    void write(std::size_t k, const RouteRecord& record) const;
    void remove() const;

private:
    std::string home_;
};

// The stem of a route's names: first three characters of the first record's key, "2",
// first three of the last record's key; made safe for a file name.
std::string routeStem(const std::vector<RouteRecord>& route);

// The first free name stem + d + extension for d = 1..9 (extension ".RTE" or ".TXT"),
// or nothing when all nine exist.
std::optional<std::string> nextFreeName(const std::string& homeDirectory, const std::string& stem,
                                        const std::string& extension);

// A file that is not a route: "NAME is not a saved route: ...".
class RouteFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Why a file of `size` bytes holding `records` is not a route, or nothing when it is one:
// it must be a whole number of records, at least two, the first and the last flagged as
// waypoints, every record with a key.
std::optional<std::string> routeFileProblem(std::uint64_t size, const std::vector<RouteRecord>& records);

// The records of the route file at `path`, checked as above; a RouteFileError naming
// `name` when it is not a route, an IoError when it cannot be read.
std::vector<RouteRecord> readRouteFile(const std::string& path, const std::string& name);

// A saved route renamed when its stem closed up: from name, to name.
using RouteRename = std::pair<std::string, std::string>;

class SavedRoutes {
public:
    explicit SavedRoutes(std::string homeDirectory) : home_(std::move(homeDirectory)) {}

    // The name the working route would be saved under, or nothing when the nine
    // numbers of its stem are taken.
    std::optional<std::string> savedRouteName(const std::vector<RouteRecord>& route) const;
    // Saves the working route under its saved route name; returns the name, or nothing
    // (and writes nothing) when no name is free.
    std::optional<std::string> save(const WorkingRoute& working) const;
    // Names of the regular files (or links to them) matching "*.RTE", sorted; a
    // directory or a device of such a name is no saved route.
    std::vector<std::string> list() const;
    // The checked records of the saved route `name` (any letter case).
    std::vector<RouteRecord> read(const std::string& name) const;
    // Re-creates the working route as a copy of the saved route; a file that is not a
    // route is a RouteFileError and the working route stays as it was.
    void load(const std::string& name, const WorkingRoute& working) const;
    // Deletes the saved route and renumbers the later ones of its stem down by one,
    // stopping at the first missing number. Names that differ only in letter case are
    // one name: a number still taken after the delete (by another spelling) stops the
    // renumbering, so no file is ever renamed onto another. Returns the renames made.
    std::vector<RouteRename> remove(const std::string& name) const;

private:
    std::string home_;
};

}  // namespace korvelin
