// Saved route files as load, the map and Previous Route read them. The input's parts
// (fuzz_support.h): the saved route's bytes, then letter files, each its letter followed
// by its bytes. A route that is refused leaves ROUTE.DAT as it was; one that is loaded
// is copied byte for byte and is a whole route with waypoint ends.
#include "fuzz_support.h"
#include "route/saved_routes.h"
#include "storage/io_error.h"
#include "storage/navaid_database.h"
#include "storage/navaid_snapshot.h"
#include "storage/record_file.h"
#include "storage/route_files.h"

using namespace korvelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchDir home;
    home.clear();
    const std::vector<std::string_view> parts = fuzz::splitParts(fuzz::asText(data, size));
    fuzz::writeFile(home.file("ABC2XYZ1.RTE"), parts[0]);
    for (std::size_t i = 1; i < parts.size(); ++i)
        if (!parts[i].empty()) fuzz::writeFile(home.file(navaidFileName(parts[i][0])), parts[i].substr(1));
    const std::string_view old = "old";
    fuzz::writeFile(home.file("ROUTE.DAT"), old);
    const auto routeDat = [&] {
        const std::vector<unsigned char> bytes = readAllRecords<unsigned char>(home.file("ROUTE.DAT"));
        return std::string(bytes.begin(), bytes.end());
    };
    try {
        const SavedRoutes saved(home.path());
        if (saved.list() != std::vector<std::string>{"ABC2XYZ1.RTE"}) std::abort();
        try {
            saved.load("abc2xyz1.rte", WorkingRoute(home.path()));
        } catch (const RouteFileError&) {
            if (routeDat() != old) std::abort();
            return 0;
        }
        if (routeDat() != parts[0]) std::abort();
        const std::vector<RouteRecord> route = WorkingRoute(home.path()).readAll();
        if (parts[0].size() % sizeof(RouteRecord) != 0 || route.size() < 2 || route.front().Waypoint == 0 ||
            route.back().Waypoint == 0)
            std::abort();
        const NavaidSnapshot navaids = NavaidSnapshot::load(home.path());
        (void)routeViewLines(navaids, readSavedRoute(home.path(), "ABC2XYZ1.RTE"));
    } catch (const IoError&) {
        // A letter file over 256 MB cannot come from here; any other IoError is a finding.
        std::abort();
    }
    return 0;
}
