#include "storage/route_files.h"

#include "storage/data_paths.h"
#include "storage/record_file.h"

namespace korvelin {

namespace {
constexpr const char* kWorkingRouteName = "ROUTE.DAT";
}

std::string WorkingRoute::path() const { return resolveDataPath(home_, kWorkingRouteName); }
bool WorkingRoute::exists() const { return dataFileExists(home_, kWorkingRouteName); }
void WorkingRoute::create() const { RecordFile::create(path(), sizeof(RouteRecord)).close(); }
void WorkingRoute::append(const RouteRecord& record) const { appendRecord(path(), record); }
std::size_t WorkingRoute::count() const { return recordCount(path(), sizeof(RouteRecord)); }

RouteRecord WorkingRoute::read(std::size_t k) const {
    RouteRecord record{};
    readRecord(path(), k, record);
    return record;
}

std::vector<RouteRecord> WorkingRoute::readAll() const { return readAllRecords<RouteRecord>(path()); }
void WorkingRoute::write(std::size_t k, const RouteRecord& record) const { replaceRecord(path(), k, record); }
void WorkingRoute::remove() const { removeDataFile(home_, kWorkingRouteName); }

std::string routeStem(const std::vector<RouteRecord>& route) {
    if (route.empty()) return safeFileName("2");
    return safeFileName(routePointLabel(route.front()) + "2" + routePointLabel(route.back()));
}

std::optional<std::string> nextFreeName(const std::string& homeDirectory, const std::string& stem,
                                        const std::string& extension) {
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
    const std::optional<std::string> name = savedRouteName(route);
    if (name) writeAllRecords(home_ + *name, route);
    return name;
}

std::vector<std::string> SavedRoutes::list() const { return listDataFiles(home_, ".RTE"); }

void SavedRoutes::load(const std::string& name, const WorkingRoute& working) const {
    const std::vector<RouteRecord> route = readAllRecords<RouteRecord>(resolveDataPath(home_, name));
    writeAllRecords(working.path(), route);
}

void SavedRoutes::remove(const std::string& name) const {
    removeDataFile(home_, name);
    // name = stem + digit + ".RTE"
    if (name.size() < 5) return;
    const std::size_t digitAt = name.size() - 5;
    const char digit = name[digitAt];
    if (digit < '1' || digit > '9') return;
    const std::string stem = name.substr(0, digitAt);
    const std::string extension = name.substr(digitAt + 1);
    for (char i = digit; i < '9'; ++i) {
        const std::string next = stem + static_cast<char>(i + 1) + extension;
        if (!dataFileExists(home_, next)) break;
        renameDataFile(home_, next, stem + i + extension);
    }
}

}  // namespace korvelin
