// Benchmarks of the core over a generated 100,000-record navaid database.
// Run: build/benchmarks/korvelin_bench
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <optional>
#include <set>
#include <string>

#include "flight/geometry.h"
#include "flight/plan_sequence.h"
#include "forecast/leg_forecast.h"
#include "map/map_drawing.h"
#include "map/map_route.h"
#include "storage/data_paths.h"
#include "storage/navaid_database.h"
#include "storage/navaid_snapshot.h"
#include "storage/record_file.h"
#include "storage/route_files.h"
#include "storage/setup_file.h"

namespace korvelin {
namespace {

// A database of `total` navaids spread over the 36 letter files, made once per run.
const std::string& generatedDatabase(int total) {
    static std::string dir;
    if (!dir.empty()) return dir;
    std::string pattern = (std::filesystem::temp_directory_path() / "korvelin-bench-XXXXXX").string();
    dir = std::string(::mkdtemp(pattern.data())) + "/";
    std::atexit([] { std::filesystem::remove_all(dir); });  // the generated files go with the run
    const std::string& letters = standardNavaidLetters();
    std::vector<std::vector<NavaidRecord>> files(letters.size());
    for (int i = 0; i < total; ++i) {
        NavaidRecord r{};
        const char letter = letters[static_cast<std::size_t>(i) % letters.size()];
        r.Ident = std::string(1, letter) + std::to_string(i % 100);
        r.Name = "NAVAID " + std::to_string(i);
        r.State = "NV";
        setTypeCode(r, "V");
        r.LatDeg = std::to_string(25 + i % 24);
        r.LatMin = std::to_string(i % 60);
        r.LonDeg = std::to_string(70 + i % 50);
        r.LonMin = std::to_string((i / 7) % 60);
        r.MagVar = "10E";
        files[static_cast<std::size_t>(i) % letters.size()].push_back(r);
    }
    for (std::size_t f = 0; f < letters.size(); ++f)
        writeAllRecords(dir + navaidFileName(letters[f]), files[f]);
    return dir;
}

void BM_ScanWholeDatabase(benchmark::State& state) {
    const NavaidDatabase db(generatedDatabase(100000));
    for (auto _ : state) {
        std::size_t records = 0;
        double latSum = 0;
        for (char letter : standardNavaidLetters())
            for (const NavaidRecord& r : db.scan(letter)) {
                latSum += readNavaidPosition(r).latitudeDeg;
                ++records;
            }
        benchmark::DoNotOptimize(latSum);
        state.counters["records"] = static_cast<double>(records);
    }
}
BENCHMARK(BM_ScanWholeDatabase)->Unit(benchmark::kMillisecond);

// The floor for loading: the 36 letter files read whole into a small buffer and thrown
// away, as `cat` into /dev/null does.
void BM_ReadLetterFilesRaw(benchmark::State& state) {
    const std::string home = generatedDatabase(100000);
    std::vector<char> buffer(128 * 1024);
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (char letter : standardNavaidLetters()) {
            const int fd = ::open((home + navaidFileName(letter)).c_str(), O_RDONLY | O_CLOEXEC);
            ssize_t got = 0;
            while ((got = ::read(fd, buffer.data(), buffer.size())) > 0)
                bytes += static_cast<std::size_t>(got);
            ::close(fd);
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadLetterFilesRaw)->Unit(benchmark::kMillisecond);

// Runs the program args[0] (looked up in PATH) with its standard output on /dev/null, once
// per iteration; an error when it fails.
void timeProcess(benchmark::State& state, std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
            ::waitpid(child, &status, 0) != child || status != 0)
            state.SkipWithError((args[0] + " failed").c_str());
    }
    posix_spawn_file_actions_destroy(&actions);
}

// The same with `cat` into /dev/null: a process that reads the 36 files (wall-clock time).
void BM_CatLetterFilesToDevNull(benchmark::State& state) {
    const std::string home = generatedDatabase(100000);
    std::vector<std::string> args{"cat"};
    for (char letter : standardNavaidLetters()) args.push_back(home + navaidFileName(letter));
    timeProcess(state, args);
}
BENCHMARK(BM_CatLetterFilesToDevNull)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole database into memory: the records and their positions. The indexes of a
// letter file are built when a lookup first needs them (BM_SnapshotFirstLookups).
void BM_LoadSnapshot(benchmark::State& state) {
    const std::string home = generatedDatabase(100000);
    std::optional<NavaidSnapshot> snapshot;
    for (auto _ : state) {
        state.PauseTiming();
        snapshot.reset();  // giving the memory back is not part of loading
        state.ResumeTiming();
        snapshot.emplace(NavaidSnapshot::load(home));
    }
    state.counters["records"] = static_cast<double>(snapshot->all().size());
}
BENCHMARK(BM_LoadSnapshot)->Unit(benchmark::kMillisecond);

// What building every index of every letter file adds to a load: one lookup of each kind
// over the whole database.
void BM_SnapshotFirstLookups(benchmark::State& state) {
    const std::string home = generatedDatabase(100000);
    std::optional<NavaidSnapshot> snapshot;
    for (auto _ : state) {
        state.PauseTiming();
        snapshot.reset();
        snapshot.emplace(NavaidSnapshot::load(home));
        state.ResumeTiming();
        std::size_t found = snapshot->findByState("NV").size() + snapshot->insideBox({30, 40, 80, 90}).size();
        for (char letter : standardNavaidLetters()) {
            const std::string ident(1, letter);
            found += snapshot->findByIdent(ident).size() + snapshot->findByUpdateKey(letter, ident).size() +
                     (snapshot->findByKey(ident) ? 1u : 0u);
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SnapshotFirstLookups)->Unit(benchmark::kMillisecond);

// Every tenth NavaidKey of the database, 10,000 in all.
std::vector<std::string> sampleKeys(const NavaidSnapshot& snapshot) {
    std::vector<std::string> keys;
    const std::vector<NavaidEntry> all = snapshot.all();
    for (std::size_t i = 0; i < all.size(); i += 10) keys.push_back(all[i].key());
    return keys;
}

void BM_SnapshotKeyLookups10k(benchmark::State& state) {
    const NavaidSnapshot snapshot = NavaidSnapshot::load(generatedDatabase(100000));
    const std::vector<std::string> keys = sampleKeys(snapshot);
    for (auto _ : state) {
        std::size_t found = 0;
        for (const std::string& key : keys) found += snapshot.findByKey(key) ? 1u : 0u;
        if (found != keys.size()) state.SkipWithError("a key was not found");
    }
    state.counters["per_lookup"] =
        benchmark::Counter(static_cast<double>(keys.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SnapshotKeyLookups10k)->Unit(benchmark::kMillisecond);

void BM_SnapshotIdentLookups10k(benchmark::State& state) {
    const NavaidSnapshot snapshot = NavaidSnapshot::load(generatedDatabase(100000));
    std::vector<std::string> idents;
    for (const std::string& key : sampleKeys(snapshot)) idents.push_back(key.substr(0, key.find("NAVAID")));
    for (auto _ : state) {
        std::size_t found = 0;
        for (const std::string& ident : idents) found += snapshot.findByIdent(ident).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["per_lookup"] =
        benchmark::Counter(static_cast<double>(idents.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SnapshotIdentLookups10k)->Unit(benchmark::kMillisecond);

// One key lookup as a scan of its letter file, for comparison.
void BM_FileScanKeyLookup(benchmark::State& state) {
    const NavaidDatabase db(generatedDatabase(100000));
    const std::string key = navaidKey(db.scan('K').back());
    for (auto _ : state) {
        const std::vector<NavaidRecord> records = db.scan('K');
        benchmark::DoNotOptimize(std::find_if(records.begin(), records.end(),
                                              [&key](const NavaidRecord& r) { return navaidKey(r) == key; }));
    }
}
BENCHMARK(BM_FileScanKeyLookup)->Unit(benchmark::kMillisecond);

// One record rewritten: its letter file (2,778 records) written whole to a temporary file
// and renamed, and the file's indexes rebuilt.
void BM_WriteOneLetterFile(benchmark::State& state) {
    NavaidSnapshot snapshot = NavaidSnapshot::load(generatedDatabase(100000));
    const NavaidRef ref{'K', snapshot.count('K') / 2};
    const NavaidRecord record = snapshot.record(ref);
    for (auto _ : state) snapshot.replace(ref, record);
    state.counters["records"] = static_cast<double>(snapshot.count('K'));
}
BENCHMARK(BM_WriteOneLetterFile)->Unit(benchmark::kMillisecond);

void BM_GreatCircleLeg10k(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < 10000; ++i) {
            const auto leg = greatCircleLeg({40.0, 75.0 + i % 10}, {41.0 + (i % 7) / 10.0, 74.0});
            sum += leg.distanceNm + leg.courseTrueDeg;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_GreatCircleLeg10k)->Unit(benchmark::kMillisecond);

// A route of 120 records over the 100,000-record database with 31 flagged: 30 legs.
std::vector<RouteRecord> thirtyLegRoute(const NavaidDatabase& db) {
    std::vector<RouteRecord> route;
    for (int k = 0; k < 120; ++k) {
        const int i = k * 811 % 100000;
        const NavaidRecord navaid = db.scan(
            standardNavaidLetters()[static_cast<std::size_t>(i) % 36])[static_cast<std::size_t>(i / 36)];
        RouteRecord record{};
        record.Key = navaidKey(navaid);
        record.Waypoint = (k % 4 == 0 && k <= 116) || k == 119 ? 1 : 0;
        record.NavType = navaid.TypeCode.view();
        route.push_back(record);
    }
    return route;
}

// The 30-leg route as ROUTE.DAT with its aircraft (record 0) and setup, written into the
// database's directory.
void writeThirtyLegPlan(const std::string& home, const NavaidDatabase& db) {
    writeAllRecords(home + "ROUTE.DAT", thirtyLegRoute(db));
    AircraftRecord aircraft{};
    aircraft.takeoffRate = "500";
    aircraft.climbRate = "500";
    for (auto& ias : aircraft.ias) ias = "120";
    aircraft.cruiseFuel = "9";
    aircraft.takeoffFuel = "12";
    aircraft.startupFuel = "1";
    aircraft.fuelCapacity = "60";
    aircraft.speedUnit = kSpeedUnitKnots;
    writeAllRecords(home + "Aircraft.dat", std::vector<AircraftRecord>{aircraft});
    SetupRecord setup{};
    setup.distanceUnit.set(1);
    writeSetup(home, setup);
}

// What `korvelin-cli plan` does for a route of 120 records, 30 legs, over the
// 100,000-record database: load the database, look up the flown points, prepare,
// compute, write the report.
void BM_PlanThirtyLegRoute(benchmark::State& state) {
    const std::string home = generatedDatabase(100000);
    writeThirtyLegPlan(home, NavaidDatabase(home));
    AltitudeWindEntries entries;
    entries.legWinds = std::vector<WindRow>(31, {"270", "15"});
    entries.selection.cruiseAltitude = "6500";
    entries.selection.patternAltitude = true;
    for (auto _ : state) {
        FlightPlan plan;
        AircraftState choice;  // record 0
        const std::string name =
            planFlight(home, NavaidSnapshot::load(home), choice, plan, [&entries](int) { return entries; });
        state.PauseTiming();
        removeDataFile(home, name);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlanThirtyLegRoute)->Unit(benchmark::kMillisecond);

// The whole process of `korvelin-cli navlog` for the same 30-leg route, written as a
// letter-size PDF (wall-clock time; wanted: under 150 ms).
void BM_NavlogThirtyLegRouteProcess(benchmark::State& state) {
    const std::string home = generatedDatabase(100000);
    writeThirtyLegPlan(home, NavaidDatabase(home));
    std::string winds = "270/15";
    for (int leg = 2; leg <= 31; ++leg) winds += ",270/15";
    std::vector<std::string> args{KORVELIN_CLI, "navlog", "--home", home, "--aircraft", "0", "--altitude", "6500",
                                  "--pattern", "--winds", winds, "--out", home + "navlog.pdf"};
    timeProcess(state, args);
}
BENCHMARK(BM_NavlogThirtyLegRouteProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// A winds aloft bulletin of 250 stations of the generated database, every level given.
std::string generatedBulletin() {
    std::string text =
        "000\nFBUS31 KWNO 301400\nFD1US1\nDATA BASED ON 301200Z\n"
        "VALID 301800Z   FOR USE 1400-2100Z. TEMPS NEG ABV 24000\n\n"
        "FT  3000    6000    9000   12000   18000   24000  30000  34000  39000\n";
    const std::string& letters = standardNavaidLetters();
    std::set<std::string> idents;
    for (int i = 0; idents.size() < 250; ++i)
        if (i % 100 >= 10) idents.insert(std::string(1, letters[static_cast<std::size_t>(i) % 36]) + std::to_string(i % 100));
    int n = 0;
    for (const std::string& ident : idents) {
        const int dd = 1 + n++ % 36;
        char row[128];
        std::snprintf(row, sizeof row, "%s %02d06 %02d10+05 %02d11+00 %02d15-06 %02d28-18 %02d42-30 %02d5545 %02d6352 %02d15\n",
                      ident.c_str(), dd, dd, dd, dd, dd, dd, dd, dd, dd + 50);
        text += row;
    }
    return text;
}

// A bulletin read and each leg of a 30-leg route given its wind and temperature over the
// 100,000-record database: the bulletin read, its 250 stations placed, the legs blended.
// Argument 1: a freshly loaded snapshot each time (its identifier indexes are built on
// the way); 0: a snapshot that has answered before.
void BM_ForecastThirtyLegs(benchmark::State& state) {
    const std::string home = generatedDatabase(100000);
    const FlightRoute route =
        loadFlightRoute(NavaidSnapshot::load(home), thirtyLegRoute(NavaidDatabase(home)));
    FlightPlan plan;
    prepareFlightPlan(plan, route);
    plan.legEntries[0].altitudeFt = 6500;
    const std::string text = generatedBulletin();
    std::optional<NavaidSnapshot> snapshot;
    snapshot.emplace(NavaidSnapshot::load(home));
    for (auto _ : state) {
        if (state.range(0) == 1) {
            state.PauseTiming();
            snapshot.reset();
            snapshot.emplace(NavaidSnapshot::load(home));
            state.ResumeTiming();
        }
        const PlacedForecast placed = placeStations(readBulletin(text), *snapshot);
        const RouteForecast forecast = forecastForRoute(plan, route, placed);
        for (std::size_t leg = 0; leg < forecast.legs.size(); ++leg)
            if (forecast.legs[leg]) plan.legEntries[leg].wind = enteredForecastWind(*forecast.legs[leg], 1.0);
        if (placed.stations.size() != 250 || forecast.legs.size() != 30) state.SkipWithError("stations or legs missing");
    }
}
BENCHMARK(BM_ForecastThirtyLegs)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A route of 120 records over the 100,000-record database, every fourth a waypoint.
std::vector<RouteRecord> fullRoute(const NavaidDatabase& db) {
    std::vector<RouteRecord> route;
    for (int k = 0; k < 120; ++k) {
        const int i = k * 811 % 100000;
        const NavaidRecord navaid = db.scan(
            standardNavaidLetters()[static_cast<std::size_t>(i) % 36])[static_cast<std::size_t>(i / 36)];
        RouteRecord record{};
        record.Key = navaidKey(navaid);
        record.Waypoint = k % 4 == 0 || k == 119 ? 1 : 0;
        record.NavType = navaid.TypeCode.view();
        route.push_back(record);
    }
    return route;
}

// Opening the map on a 120-record route (wanted: within 0.2 s): read ROUTE.DAT, look
// up the navaids of all its records in the program's loaded database (read whole the
// first time, then brought up to date), project them and make the drawing.
void BM_OpenMapOfFullRoute(benchmark::State& state) {
    const std::string home = generatedDatabase(100000);
    writeAllRecords(home + "ROUTE.DAT", fullRoute(NavaidDatabase(home)));
    LoadedNavaids loaded;
    for (auto _ : state) {
        const MapRoute route = loadMapRoute(loaded.at(home), WorkingRoute(home).readAll());
        const std::vector<MapShape> shapes =
            drawRouteMap(route, projectRoute(route.coordinates, {1200, 800}));
        benchmark::DoNotOptimize(shapes.data());
        state.counters["missing"] = static_cast<double>(route.missingKeys().size());
    }
}
BENCHMARK(BM_OpenMapOfFullRoute)->Unit(benchmark::kMillisecond);

// A paint of the same map at a new size: the kept positions only, no file is read.
void BM_PaintMapOfFullRoute(benchmark::State& state) {
    const std::string home = generatedDatabase(100000);
    const MapRoute route = loadMapRoute(NavaidSnapshot::load(home), fullRoute(NavaidDatabase(home)));
    int width = 800;
    for (auto _ : state) {
        width = width == 800 ? 801 : 800;
        const std::vector<MapShape> shapes =
            drawRouteMap(route, projectRoute(route.coordinates, {width, 600}));
        benchmark::DoNotOptimize(shapes.data());
    }
}
BENCHMARK(BM_PaintMapOfFullRoute)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvelin

BENCHMARK_MAIN();
