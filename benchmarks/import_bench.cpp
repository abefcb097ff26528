// The OurAirports import of the shipped US and Canadian data, into a fresh directory
// each time. Run: build/bin/korvelin_import_bench
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "maintenance/ourairports_import.h"

namespace korvelin {
namespace {

void BM_ImportShippedUsAndCanada(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvelin-import-XXXXXX").string();
    const std::string root = std::string(::mkdtemp(pattern.data())) + "/";
    long run = 0;
    long records = 0;
    for (auto _ : state) {
        ImportOptions options;
        options.csvDirectory = KORVELIN_OURAIRPORTS_DIR;
        options.outDirectory = root + std::to_string(run++);
        options.regions = {"US", "CA"};
        records = importOurAirports(options).totalWritten();
    }
    state.counters["records"] = static_cast<double>(records);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_ImportShippedUsAndCanada)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvelin

BENCHMARK_MAIN();
