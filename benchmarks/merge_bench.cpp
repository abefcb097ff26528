// The navaid database update (Add Nav, korvelin-cli merge) over generated databases: a
// current database and a newer copy of it with 5 % of the navaids changed and 1 % new,
// every question answered (add, update). Compared with reading both databases, and with
// the update as first described, without an index (every new record against every
// record of its current letter file, read record by record, the file opened once per
// new record), which takes time in n·m: run it on 10,000 records and scale by 100².
// Run: build/bin/korvelin_bench --benchmark_filter=Update
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "storage/file_stamp.h"
#include "maintenance/navaid_update.h"
#include "storage/data_paths.h"
#include "storage/navaid_database.h"
#include "storage/record_file.h"

namespace korvelin {
namespace {

constexpr FileStamp kCurrentStamp{1'600'000'000, 1};
constexpr FileStamp kNewStamp{1'700'000'000, 2};

using Database = std::vector<std::vector<NavaidRecord>>;  // by standard letter

struct Pair {
    Database current;
    Database newer;
    std::string root;  // a temporary directory holding current/ and new/
};

void writeDatabase(const std::string& dir, const Database& database, const FileStamp& stamp) {
    std::filesystem::create_directories(dir);
    const std::string& letters = standardNavaidLetters();
    for (std::size_t l = 0; l < letters.size(); ++l) {
        const std::string path = dir + navaidFileName(letters[l]);
        writeAllRecords(path, database[l]);
        setFileStamp(path, stamp);
    }
}

// `total` navaids over the 36 letter files with random identifiers, states and types,
// and the newer copy.
const Pair& generatedPair(std::size_t total) {
    static std::map<std::size_t, Pair> pairs;
    Pair& pair = pairs[total];
    if (!pair.root.empty()) return pair;
    std::mt19937 random(7);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const std::string& letters = standardNavaidLetters();
    auto make = [&](char letter) {
        NavaidRecord r{};
        r.Ident = std::string{letter, letters[pick(36)], letters[pick(36)]};
        r.Name = "NAVAID " + std::to_string(pick(100000));
        r.State = std::string{static_cast<char>('A' + pick(26)), static_cast<char>('A' + pick(26))};
        setTypeCode(r, std::string(1, "VAN*"[pick(4)]));
        r.LatDeg = std::to_string(25 + pick(24));
        r.LatMin = std::to_string(pick(60));
        r.LonDeg = std::to_string(70 + pick(50));
        r.LonMin = std::to_string(pick(60));
        r.MagVar = "10E";
        r.Elevation = std::to_string(pick(9000));
        r.Freq[0] = "118.5";
        r.Runway[0] = "09/27 5000x100 ASPH";
        return r;
    };
    pair.current.resize(letters.size());
    pair.newer.resize(letters.size());
    for (std::size_t i = 0; i < total; ++i) {
        const std::size_t l = i % letters.size();
        pair.current[l].push_back(make(letters[l]));
        NavaidRecord version = pair.current[l].back();
        if (pick(100) < 5) version.Elevation = std::to_string(9000 + pick(1000));
        pair.newer[l].push_back(version);
        if (pick(100) < 1) pair.newer[l].push_back(make(letters[l]));
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "korvelin-merge-bench-XXXXXX").string();
    pair.root = std::string(::mkdtemp(pattern.data())) + "/";
    std::atexit([] {
        for (const auto& [size, made] : pairs) std::filesystem::remove_all(made.root);
    });
    writeDatabase(pair.root + "new/", pair.newer, kNewStamp);
    return pair;
}

class AddAndUpdate final : public UpdateQuestions {
public:
    bool addNewNavaid(const NavaidRecord&) override {
        ++asked;
        return true;
    }
    ChangedAnswer changedNavaid(const NavaidRecord&, const NavaidRecord&) override {
        ++asked;
        return ChangedAnswer::Update;
    }
    std::size_t asked = 0;
};

// The update without an index, writing each answer at once.
void unindexedUpdate(const std::string& currentDirectory, const std::string& newDirectory,
                     UpdateQuestions& questions) {
    constexpr std::size_t kSize = sizeof(NavaidRecord);
    for (char letter : standardNavaidLetters()) {
        const std::string newPath = resolveDataPath(newDirectory, navaidFileName(letter));
        const std::string currentPath = resolveDataPath(currentDirectory, navaidFileName(letter));
        if (readFileStamp(newPath) == readFileStamp(currentPath)) continue;
        RecordFile newFile = RecordFile::open(newPath, kSize, RecordFile::Access::ReadOnly);
        const std::size_t n = newFile.count();
        for (std::size_t k = 0; k < n; ++k) {
            NavaidRecord offered{};
            newFile.read(&offered);
            RecordFile currentFile = RecordFile::open(currentPath, kSize);
            const std::size_t count = currentFile.count();
            bool found = false;
            for (std::size_t m = 0; m < count; ++m) {
                NavaidRecord held{};
                currentFile.seek(m);
                currentFile.read(&held);
                if (updateKey(held) != updateKey(offered)) continue;
                found = true;
                if (!comparedFieldsDiffer(held, offered)) continue;
                if (questions.changedNavaid(held, offered) == ChangedAnswer::Update) {
                    currentFile.seek(m);
                    currentFile.write(&offered);
                    setFileStamp(currentPath, *readFileStamp(newPath));
                }
            }
            if (!found && questions.addNewNavaid(offered)) {
                currentFile.seek(currentFile.count());
                currentFile.write(&offered);
                setFileStamp(currentPath, *readFileStamp(newPath));
            }
        }
    }
}

template <typename Update>
void runUpdate(benchmark::State& state, Update update) {
    const Pair& pair = generatedPair(static_cast<std::size_t>(state.range(0)));
    const std::string current = pair.root + "current/";
    std::size_t asked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        writeDatabase(current, pair.current, kCurrentStamp);
        AddAndUpdate answers;
        state.ResumeTiming();
        update(current, pair.root + "new/", answers);
        asked = answers.asked;
    }
    state.counters["questions"] = static_cast<double>(asked);
}

void BM_IndexedUpdate(benchmark::State& state) {
    runUpdate(state, [](const std::string& current, const std::string& newer, UpdateQuestions& answers) {
        updateNavaidDatabase(current, newer, answers);
    });
}
BENCHMARK(BM_IndexedUpdate)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_UnindexedUpdate(benchmark::State& state) { runUpdate(state, unindexedUpdate); }
BENCHMARK(BM_UnindexedUpdate)->Arg(10'000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Reading every letter file of both databases, the least an update has to do.
void BM_UpdateBaselineReadBoth(benchmark::State& state) {
    const Pair& pair = generatedPair(static_cast<std::size_t>(state.range(0)));
    const std::string current = pair.root + "current/";
    writeDatabase(current, pair.current, kCurrentStamp);
    for (auto _ : state) {
        std::size_t records = 0;
        for (const std::string& dir : {current, pair.root + "new/"})
            for (char letter : standardNavaidLetters())
                records += readAllRecords<NavaidRecord>(dir + navaidFileName(letter)).size();
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_UpdateBaselineReadBoth)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvelin
