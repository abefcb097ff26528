#pragma once
// The working route "ROUTE.DAT" and the saved routes (stem, one digit, ".RTE") in the
// home directory. Every operation opens the file, works and closes it.

#include <optional>
#include <string>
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

class SavedRoutes {
public:
    explicit SavedRoutes(std::string homeDirectory) : home_(std::move(homeDirectory)) {}

    // The name the working route would be saved under, or nothing when the nine
    // numbers of its stem are taken.
    std::optional<std::string> savedRouteName(const std::vector<RouteRecord>& route) const;
    // Saves the working route under its saved route name; returns the name, or nothing
    // (and writes nothing) when no name is free.
    std::optional<std::string> save(const WorkingRoute& working) const;
    // Names of the files matching "*.RTE", sorted.
    std::vector<std::string> list() const;
    // Re-creates the working route as a copy of the saved route.
    void load(const std::string& name, const WorkingRoute& working) const;
    // Deletes the saved route and renumbers the later ones of its stem down by one.
    void remove(const std::string& name) const;

private:
    std::string home_;
};

}  // namespace korvelin
