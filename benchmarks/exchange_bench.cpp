// A route file of 120 points read and matched against a navaid database of 100,000
// records: the database loaded once per import, every point matched through its indexes.
// Run: build/bin/korvelin_exchange_bench
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "exchange/exchange_formats.h"
#include "exchange/route_import.h"
#include "storage/navaid_conversion.h"
#include "storage/navaid_position.h"
#include "storage/navaid_snapshot.h"
#include "storage/record_file.h"

namespace korvelin {
namespace {

constexpr int kRecords = 100000;

NavaidRecord syntheticNavaid(int i) {
    static const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    NavaidRecord record{};
    const std::string ident = {letters[static_cast<std::size_t>(i % 26)],
                               letters[static_cast<std::size_t>(i / 26 % 26)],
                               letters[static_cast<std::size_t>(i / 676 % 26)]};
    record.Ident = ident;
    record.Name = "NAVAID " + std::to_string(i);
    record.State = i % 2 == 0 ? "CA" : "BC";
    setTypeCode(record, i % 3 == 0 ? "V" : "A");
    record.LatDeg = std::to_string(30 + i % 20);
    record.LatMin = std::to_string(i % 60);
    record.LonDeg = std::to_string(80 + i % 40);
    record.LonMin = std::to_string(i / 7 % 60);
    return record;
}

// A database of kRecords navaids and a GPX route of 120 of them, made once.
struct Data {
    std::string home;
    std::string gpx;
    Data() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvelin-exchange-XXXXXX").string();
        home = std::string(::mkdtemp(pattern.data())) + "/";
        std::map<char, std::vector<NavaidRecord>> files;
        std::vector<Navaid> route;
        for (int i = 0; i < kRecords; ++i) {
            const NavaidRecord record = syntheticNavaid(i);
            files[record.Ident.view()[0]].push_back(record);
            if (i % (kRecords / 120) == 0 && route.size() < 120) route.push_back(toNavaid(record));
        }
        for (const auto& [letter, records] : files) writeAllRecords(home + letter + ".IDX", records);
        gpx = writeExchange(exchangeRoute(route, 5500), ExchangeFormat::Gpx, "2401");
    }
    ~Data() { std::filesystem::remove_all(home); }
};

Data& data() {
    static Data instance;
    return instance;
}

void BM_ImportRouteOf120Points(benchmark::State& state) {
    const Data& d = data();
    std::size_t matched = 0;
    for (auto _ : state) {
        const NavaidSnapshot navaids = NavaidSnapshot::load(d.home);
        matched = importRoute(navaids, parseRouteFile(d.gpx, "route.gpx"), false).records.size();
    }
    state.counters["matched"] = static_cast<double>(matched);
}
BENCHMARK(BM_ImportRouteOf120Points)->Unit(benchmark::kMillisecond);

void BM_MatchRouteOf120Points(benchmark::State& state) {
    const Data& d = data();
    const NavaidSnapshot navaids = NavaidSnapshot::load(d.home);
    const RouteFile points = parseRouteFile(d.gpx, "route.gpx");
    for (auto _ : state) benchmark::DoNotOptimize(importRoute(navaids, points, false));
}
BENCHMARK(BM_MatchRouteOf120Points)->Unit(benchmark::kMicrosecond);

// Files of nearly 10 MB in the shapes that cost an XML reader most, read and refused or
// read whole: 0 one <rtept> with about 250,000 attributes, 1 empty elements up to the limit of
// 1,000,000 and beyond, 2 two million references in one text, 3 a GPS track of 100,000
// points.
std::string hostileXml(int shape) {
    const std::size_t size = 10 * 1024 * 1024 - 200;
    std::string text = "<gpx><rte><rtept lat=\"1\" lon=\"2\"";
    switch (shape) {
        case 0:
            for (int i = 0; text.size() < size - 60; ++i) text += " a" + std::to_string(i) + "=\"yyyyyyyyyyyyyyyyyyyyyyyyyyyyyy\"";
            return text + "/></rte></gpx>";
        case 1:
            text = "<gpx>";
            while (text.size() < size) text += "<a/>";
            return text + "</gpx>";
        case 2:
            text = "<gpx><rte><name>";
            while (text.size() < size) text += "&amp;";
            return text + "</name></rte></gpx>";
        default:
            text = "<gpx><trk><trkseg>";
            for (int i = 0; i < 100000; ++i)
                text += "<trkpt lat=\"" + std::to_string(37.0 + i * 1e-5) + "\" lon=\"-122.1\"><ele>300</ele></trkpt>\n";
            return text + "</trkseg></trk></gpx>";
    }
}

void BM_ReadTenMegabytesOfXml(benchmark::State& state) {
    const std::string text = hostileXml(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(parseRouteFile(text, "hostile.gpx"));
        } catch (const std::exception&) {
        }
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadTenMegabytesOfXml)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A database whose `records` navaids all have the identifier ABC (a grid of them), and a
// route of three ABC points, two with positions and one without: every point's
// candidates are all of them.
void BM_ImportRouteOfOneSharedIdentifier(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    std::string pattern = (std::filesystem::temp_directory_path() / "korvelin-shared-XXXXXX").string();
    const std::string home = std::string(::mkdtemp(pattern.data())) + "/";
    std::vector<NavaidRecord> navaids;
    for (int i = 0; i < records; ++i) {
        NavaidRecord record = syntheticNavaid(i);
        record.Ident = "ABC";
        navaids.push_back(record);
    }
    writeAllRecords(home + "A.IDX", navaids);
    const NavaidSnapshot database = NavaidSnapshot::load(home);
    const auto point = [](const NavaidRecord& record, bool placed) {
        FilePoint p;
        p.name = "ABC";
        p.position = readNavaidPosition(record);
        p.hasPosition = placed;
        return p;
    };
    const RouteFile route{{point(navaids[1], true), point(navaids[2], false), point(navaids.back(), true)}, false, {}};
    std::size_t matched = 0;
    for (auto _ : state) matched = importRoute(database, route, false).records.size();
    state.counters["matched"] = static_cast<double>(matched);
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_ImportRouteOfOneSharedIdentifier)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvelin

BENCHMARK_MAIN();
