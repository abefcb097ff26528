/*
 * Keeps the working route as the fixed-record file ROUTE.DAT and saved routes as numbered .RTE
 * files in the home directory. Operations that change files hold a DirectoryLock on home_ while
 * they work; count, read and readAll of the working route take none. Saving reads the working
 * route, then under the lock picks the first free of nine numbered names for the route's stem and
 * writes there. Reading a saved route checks it with routeFileProblem, and removing one renumbers
 * the later files of its stem so the numbers stay without gaps.
 */
#include "storage/route_files.h"

#include <sys/stat.h>

#include "storage/data_paths.h"
#include "storage/directory_lock.h"
#include "storage/file_stamp.h"
#include "storage/record_file.h"

namespace korvelin {

namespace {
constexpr const char* kWorkingRouteName = "ROUTE.DAT";
}

std::string WorkingRoute::path() const { return resolveDataPath(home_, kWorkingRouteName); }
bool WorkingRoute::exists() const { return dataFileExists(home_, kWorkingRouteName); }
void WorkingRoute::create() const {
    const DirectoryLock lock(home_);
    // create empties any existing file; closing at once leaves the working route with no records.
    RecordFile::create(path(), sizeof(RouteRecord)).close();
}
void WorkingRoute::append(const RouteRecord& record) const {
    const DirectoryLock lock(home_);
    appendRecord(path(), record);
}
std::size_t WorkingRoute::count() const { return recordCount(path(), sizeof(RouteRecord)); }

RouteRecord WorkingRoute::read(std::size_t k) const {
    RouteRecord record{};
    readRecord(path(), k, record);
    return record;
}

std::vector<RouteRecord> WorkingRoute::readAll() const { return readAllRecords<RouteRecord>(path()); }
void WorkingRoute::write(std::size_t k, const RouteRecord& record) const {
    const DirectoryLock lock(home_);
    replaceRecord(path(), k, record);
}
void WorkingRoute::remove() const {
    const DirectoryLock lock(home_);
    removeDataFile(home_, kWorkingRouteName);
}

// The size is checked first. Example: 789 bytes is three whole 263-byte records and passes, while
// 790 is reported as "(790 bytes)".
std::optional<std::string> routeFileProblem(std::uint64_t size, const std::vector<RouteRecord>& records) {
    if (size % sizeof(RouteRecord) != 0)
        return "it is not a whole number of " + std::to_string(sizeof(RouteRecord)) + "-byte route records (" +
               std::to_string(size) + " bytes)";
    // Two records are needed because the first is the departure and the last the destination.
    if (records.size() < 2) return std::string("it holds fewer than two route records");
    if (records.front().Waypoint == 0) return std::string("its first record (the departure) is not a waypoint");
    if (records.back().Waypoint == 0) return std::string("its last record (the destination) is not a waypoint");
    for (std::size_t k = 0; k < records.size(); ++k)
        if (records[k].Key.empty()) return "its record " + std::to_string(k + 1) + " has no navaid key";
    return std::nullopt;
}

std::vector<RouteRecord> readRouteFile(const std::string& path, const std::string& name) {
    std::vector<RouteRecord> records = readAllRecords<RouteRecord>(path);
    const std::optional<FileVersion> version = readFileVersion(path);
    // When the version cannot be read the size is 0, which passes the whole-record check and
    // leaves the record checks to decide.
    const std::uint64_t size = version ? version->size : 0;
    if (const std::optional<std::string> problem = routeFileProblem(size, records))
        throw RouteFileError(name + " is not a saved route: " + *problem + ".");
    return records;
}

std::string routeStem(const std::vector<RouteRecord>& route) {
    // An empty route still gets a stem, so nextFreeName always has something to number.
    if (route.empty()) return safeFileName("2");
    // Example: keys "ABCDE" and "XYZ" give "ABC2XYZ" before safeFileName.
    return safeFileName(routePointLabel(route.front()) + "2" + routePointLabel(route.back()));
}

std::optional<std::string> nextFreeName(const std::string& homeDirectory, const std::string& stem,
                                        const std::string& extension) {
    // Only the digits 1 to 9 are tried, so each stem has at most nine names per extension.
    for (char digit = '1'; digit <= '9'; ++digit) {
        const std::string name = stem + digit + extension;
        if (!dataFileExists(homeDirectory, name)) return name;
    }
    return std::nullopt;
}

std::optional<std::string> SavedRoutes::savedRouteName(const std::vector<RouteRecord>& route) const {
    return nextFreeName(home_, routeStem(route), ".RTE");
}

std::optional<std::string> SavedRoutes::save(const WorkingRoute& working) const {
    const std::vector<RouteRecord> route = working.readAll();
    // The lock is taken after reading but before choosing a name, so two savers under the lock
    // cannot pick the same free name.
    const DirectoryLock lock(home_);
    const std::optional<std::string> name = savedRouteName(route);
    if (name) writeAllRecords(home_ + *name, route);
    return name;
}

std::vector<std::string> SavedRoutes::list() const {
    std::vector<std::string> names = listDataFiles(home_, ".RTE");
    std::erase_if(names, [&](const std::string& name) {
        struct stat info {};
        return ::stat((home_ + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode);
    });
    return names;
}

std::vector<RouteRecord> SavedRoutes::read(const std::string& name) const {
    return readRouteFile(resolveDataPath(home_, name), name);
}

void SavedRoutes::load(const std::string& name, const WorkingRoute& working) const {
    // Reading and checking happen first: a file that is not a route throws here, before the
    // working route is written.
    const std::vector<RouteRecord> route = read(name);
    const DirectoryLock lock(home_);
    writeAllRecords(working.path(), route);
}

std::vector<RouteRename> SavedRoutes::remove(const std::string& name) const {
    const DirectoryLock lock(home_);
    // A missing name removes nothing and renames nothing.
    if (!dataFileExists(home_, name)) return {};
    // The path's part after home_ is the name as resolveDataPath gives it, so the digit is taken
    // from that spelling.
    const std::string stored = resolveDataPath(home_, name).substr(home_.size());
    removeDataFile(home_, stored);
    // stored = stem + digit + ".RTE"
    std::vector<RouteRename> renames;
    // The digit sits just before the four characters of ".RTE". Example: "ABC2XYZ3.RTE" has size
    // 12, digitAt 7, digit '3', stem "ABC2XYZ".
    if (stored.size() < 5) return renames;
    const std::size_t digitAt = stored.size() - 5;
    const char digit = stored[digitAt];
    if (digit < '1' || digit > '9') return renames;
    const std::string stem = stored.substr(0, digitAt);
    const std::string extension = stored.substr(digitAt + 1);
    // Example: after deleting number 3, 4 is renamed to 3, then 5 to 4, and so on. i stops below
    // '9', so 9 is the last number moved down.
    for (char i = digit; i < '9'; ++i) {
        const std::string next = stem + static_cast<char>(i + 1) + extension;
        const std::string freed = stem + i + extension;
        // The loop stops at the first missing number, or when the freed number is still taken by
        // another spelling, so no rename lands on an existing file.
        if (!dataFileExists(home_, next) || dataFileExists(home_, freed)) break;
        // The source spelling comes from resolveDataPath; that spelling is what is renamed and
        // what is recorded in the returned pair.
        const std::string from = resolveDataPath(home_, next).substr(home_.size());
        renameDataFile(home_, from, freed);
        renames.emplace_back(from, freed);
    }
    return renames;
}

}  // namespace korvelin
