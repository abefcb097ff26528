// Readers whose input can grow large: a winds aloft bulletin with many levels for one
// station, and an airport-code table of a million lines. Each should grow linearly.
// Run: build/benchmarks/korvelin_bench --benchmark_filter='Bulletin|AirportCode'
#include <benchmark/benchmark.h>

#include <string>

#include "forecast/bulletin.h"
#include "storage/airport_codes.h"

namespace korvelin {
namespace {

// `levels` levels (0, 1, 2 ... ft, at most 100,000) for the one station ABC, ten to a
// level line (tab-separated), the highest block first.
std::string bulletinOfLevels(int levels) {
    std::string text = "VALID 301800Z FOR USE 1400-2100Z\n";
    for (int first = (levels - 1) / 10 * 10; first >= 0; first -= 10) {
        std::string ft = "FT", abc = "ABC";
        for (int level = first; level < first + 10 && level < levels; ++level) {
            ft += '\t' + std::to_string(level);
            abc += "\t2106";
        }
        text += ft + '\n' + abc + '\n';
    }
    return text;
}

void BM_ReadBulletinLevelsOfOneStation(benchmark::State& state) {
    const std::string text = bulletinOfLevels(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(readBulletin(text));
    state.counters["levels"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ReadBulletinLevelsOfOneStation)->Arg(1000)->Arg(16000)->Arg(32000)->Arg(100000)->Unit(benchmark::kMillisecond);

// `lines` airports with four-letter codes, in no particular order.
std::string airportCodeLines(int lines) {
    static const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string text = "# codes\n";
    for (int i = 0; i < lines; ++i) {
        const int n = static_cast<int>((static_cast<long long>(i) * 7919) % lines);
        const std::string ident = {letters[static_cast<std::size_t>(n % 26)], letters[static_cast<std::size_t>(n / 26 % 26)],
                                   letters[static_cast<std::size_t>(n / 676 % 26)]};
        text += ident + '\t' + std::to_string(n / 17576) + '\t' + 'K' + ident + '\n';
    }
    return text;
}

void BM_ReadAirportCodeTable(benchmark::State& state) {
    const std::string text = airportCodeLines(static_cast<int>(state.range(0)));
    std::size_t airports = 0;
    for (auto _ : state) {
        const AirportCodes codes = AirportCodes::parse(text);
        airports = codes.size();
        benchmark::DoNotOptimize(codes.codeOf("SFO", "0"));
    }
    state.counters["airports"] = static_cast<double>(airports);
}
BENCHMARK(BM_ReadAirportCodeTable)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvelin
