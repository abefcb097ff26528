// Benchmarks of the core over a generated 100,000-record navaid database.
// Run: build/benchmarks/korvelin_bench
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "flight/geometry.h"
#include "flight/plan_sequence.h"
#include "storage/data_paths.h"
#include "storage/navaid_database.h"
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

void BM_GreatCircleLeg10k(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < 10000; ++i) {
            const auto leg = greatCircleLeg(75.0 + i % 10, 40.0, 74.0, 41.0 + (i % 7) / 10.0);
            sum += leg.distanceNm + leg.courseTrueDeg;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_GreatCircleLeg10k)->Unit(benchmark::kMillisecond);

// What `korvelin-cli plan` does for a route of 120 records, 30 legs, over the
// 100,000-record database: look up the flown points, prepare, compute, write the report.
void BM_PlanThirtyLegRoute(benchmark::State& state) {
    const std::string home = generatedDatabase(100000);
    const NavaidDatabase db(home);
    std::vector<RouteRecord> route;
    for (int k = 0; k < 120; ++k) {
        const int i = k * 811 % 100000;
        const NavaidRecord navaid = db.scan(
            standardNavaidLetters()[static_cast<std::size_t>(i) % 36])[static_cast<std::size_t>(i / 36)];
        RouteRecord record{};
        record.Key = navaidKey(navaid);
        record.Waypoint = (k % 4 == 0 && k <= 116) || k == 119 ? 1 : 0;  // 31 flagged: 30 legs
        record.NavType = navaid.TypeCode.view();
        route.push_back(record);
    }
    writeAllRecords(home + "ROUTE.DAT", route);
    AircraftRecord aircraft{};
    aircraft.takeoffRate = "500";
    aircraft.climbRate = "500";
    for (auto& ias : aircraft.ias) ias = "120";
    aircraft.cruiseFuel = "9";
    aircraft.takeoffFuel = "12";
    aircraft.speedUnit = kSpeedUnitKnots;
    writeAllRecords(home + "Aircraft.dat", std::vector<AircraftRecord>{aircraft});
    SetupRecord setup{};
    setup.distanceUnit.set(1);
    writeSetup(home, setup);

    AltitudeWindEntries entries;
    entries.legWinds = std::vector<WindRow>(31, {"270", "15"});
    entries.selection.cruiseAltitude = "6500";
    entries.selection.patternAltitude = true;
    for (auto _ : state) {
        FlightPlan plan;
        AircraftState choice;  // record 0
        const std::string name = planFlight(home, db, choice, plan, [&entries](int) { return entries; });
        state.PauseTiming();
        removeDataFile(home, name);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlanThirtyLegRoute)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvelin

BENCHMARK_MAIN();
