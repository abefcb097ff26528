// New Route's waypoint search over a generated 100,000-record navaid database, next to
// a raw read of the 36 letter files in the same run.
// Run: build/bin/korvelin_bench --benchmark_filter='Route|Waypoint|ReadNavaidFiles'
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/route/lookup_dialogs.h"
#include "route/waypoint_search.h"
#include "storage/navaid_database.h"
#include "storage/navaid_snapshot.h"
#include "storage/record_file.h"

namespace korvelin {
namespace {

NavaidRecord generatedNavaid(const std::string& ident, const std::string& name, const char* type,
                             int latMinutes, int lonMinutes) {
    NavaidRecord r{};
    r.Ident = ident;
    r.Name = name;
    r.State = "CA";
    setTypeCode(r, type);
    r.LatDeg = std::to_string(latMinutes / 60);
    r.LatMin = std::to_string(latMinutes % 60);
    r.LonDeg = std::to_string(lonMinutes / 60);
    r.LonMin = std::to_string(lonMinutes % 60);
    r.MagVar = "14E";
    return r;
}

const NavaidRecord kFrom = generatedNavaid("SFO", "SAN FRANCISCO", "*", 37 * 60 + 37, 122 * 60 + 23);
const NavaidRecord kVia = generatedNavaid("BTY", "BEATTY", "V", 36 * 60 + 48, 116 * 60 + 45);
const NavaidRecord kTo = generatedNavaid("LAS", "LAS VEGAS", "*", 36 * 60 + 5, 115 * 60 + 9);

// 100,000 navaids spread evenly at random over 25N-49N, 67W-125W (about 70 per square
// degree), in the 36 letter files; the route's three navaids among them. Made once.
const std::string& searchDatabase() {
    static std::string dir;
    if (!dir.empty()) return dir;
    std::string pattern = (std::filesystem::temp_directory_path() / "korvelin-route-bench-XXXXXX").string();
    dir = std::string(::mkdtemp(pattern.data())) + "/";
    std::atexit([] { std::filesystem::remove_all(dir); });
    const std::string& letters = standardNavaidLetters();
    std::vector<std::vector<NavaidRecord>> files(letters.size());
    std::uint64_t seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(range));
    };
    const char* types[] = {"A", "A", "A", "V", "N", "*"};
    for (int i = 0; i < 100000 - 3; ++i) {
        const std::size_t f = static_cast<std::size_t>(next(36));
        const std::string ident = std::string(1, letters[f]) + std::to_string(i % 100);
        files[f].push_back(generatedNavaid(ident, "NAVAID " + std::to_string(i), types[next(6)],
                                           25 * 60 + next(24 * 60), 67 * 60 + next(58 * 60)));
    }
    for (const NavaidRecord& r : {kFrom, kVia, kTo}) files[letters.find(r.Ident.view()[0])].push_back(r);
    for (std::size_t f = 0; f < letters.size(); ++f)
        writeAllRecords(dir + navaidFileName(letters[f]), files[f]);
    return dir;
}

// What `cat` of the 36 files does: every byte read, nothing decoded.
void BM_ReadNavaidFiles(benchmark::State& state) {
    const std::string home = searchDatabase();
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (char letter : standardNavaidLetters()) {
            const int fd = ::open((home + navaidFileName(letter)).c_str(), O_RDONLY);
            for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
                bytes += static_cast<std::size_t>(n);
            ::close(fd);
        }
        state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    }
}
BENCHMARK(BM_ReadNavaidFiles)->Unit(benchmark::kMillisecond);

SelectionEntry choice(const NavaidRecord& r) {
    return {navaidLine(r).substr(0, kSelectionTextChars), navaidKey(r)};
}

// SFO to LAS via BTY, as AUTOMATIC_MENU leaves it.
RouteRequest viaRequest() {
    RouteRequest request;
    request.from = navaidLine(kFrom);
    request.to = navaidLine(kTo);
    request.via = navaidLine(kVia);
    request.selection = {choice(kFrom), choice(kTo), choice(kVia)};
    return request;
}

// The Search button: the database read once, the search of both legs, ROUTE.DAT written.
void BM_NewRouteSearchWithVia(benchmark::State& state) {
    const std::string home = searchDatabase();
    const RouteRequest request = viaRequest();
    std::size_t records = 0;
    for (auto _ : state) {
        const NavaidSnapshot navaids = NavaidSnapshot::load(home);
        const SearchResult result = searchWaypoints(navaids, request);
        writeWorkingRoute(home, result.route);
        records = result.route.size();
    }
    state.counters["route records"] = static_cast<double>(records);
}
BENCHMARK(BM_NewRouteSearchWithVia)->Unit(benchmark::kMillisecond);

// A second Search in the running program: its database is kept and only brought up to
// date (nothing changed here), then the search and ROUTE.DAT as above.
void BM_NewRouteSearchAgain(benchmark::State& state) {
    const std::string home = searchDatabase();
    const RouteRequest request = viaRequest();
    LoadedNavaids navaids;
    navaids.at(home);  // the first Search read it
    for (auto _ : state) {
        const SearchResult result = searchWaypoints(navaids.at(home), request);
        writeWorkingRoute(home, result.route);
    }
}
BENCHMARK(BM_NewRouteSearchAgain)->Unit(benchmark::kMillisecond);

// The search alone, on a database already loaded.
void BM_WaypointSearchOnLoadedDatabase(benchmark::State& state) {
    const NavaidSnapshot navaids = NavaidSnapshot::load(searchDatabase());
    const RouteRequest request = viaRequest();
    for (auto _ : state) benchmark::DoNotOptimize(searchWaypoints(navaids, request));
}
BENCHMARK(BM_WaypointSearchOnLoadedDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvelin

namespace korvelin {
namespace {

// DATABASE_SELECT's set-up: the database read, one line per navaid with its number.
void BM_DatabaseListLines(benchmark::State& state) {
    const std::string home = searchDatabase();
    for (auto _ : state) {
        const NavaidSnapshot navaids = NavaidSnapshot::load(home);
        benchmark::DoNotOptimize(navaidListLines(navaids.all()));
    }
}
BENCHMARK(BM_DatabaseListLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvelin
