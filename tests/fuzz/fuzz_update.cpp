// The navaid database update over two small databases with scripted answers, held to
// the invariants of its pairwise matching: a database merged into a copy of itself asks
// nothing and writes nothing; answering No and Skip everywhere writes nothing; no letter
// file ends with more records than the current and the new file held together.
//
// The input's parts (fuzz_support.h): the answers (one byte per question), then letter
// files: a byte for the side (even: current, odd: new), a byte for the letter (0, A or
// B), then two bytes per record (identifier, state and type from the first, elevation
// and a frequency from the second); an odd byte left is written as a partial record.
#include <cstring>
#include <map>

#include "fuzz_support.h"
#include "maintenance/navaid_update.h"
#include "storage/file_stamp.h"
#include "storage/io_error.h"
#include "storage/navaid_database.h"
#include "storage/record_file.h"

using namespace korvelin;

namespace {

NavaidRecord recordOf(char letter, std::uint8_t shape, std::uint8_t data) {
    NavaidRecord r{};
    const std::string ident{letter, "BCDE"[shape & 3], (shape & 4) != 0 ? 'X' : 'x'};
    r.Ident = ident;
    r.Name = "NAVAID " + std::to_string(data % 7);
    r.State = (shape & 8) != 0 ? "NV" : "CA";
    r.TypeCode = (shape & 16) != 0 ? "V" : "A";
    r.LatDeg = "39";
    r.LatMin = "10";
    r.LonDeg = "119";
    r.LonMin = "20";
    r.Elevation = std::to_string(data % 5);
    if ((data & 0x80) != 0) r.Freq[13] = "113.9";
    return r;
}

class ScriptedAnswers final : public UpdateQuestions {
public:
    ScriptedAnswers(std::string_view script, bool refuseAll) : script_(script), refuseAll_(refuseAll) {}
    bool addNewNavaid(const NavaidRecord&) override {
        ++asked;
        return !refuseAll_ && (next() & 1) != 0;
    }
    ChangedAnswer changedNavaid(const NavaidRecord&, const NavaidRecord&) override {
        ++asked;
        if (refuseAll_) return ChangedAnswer::Skip;
        constexpr ChangedAnswer kAnswers[] = {ChangedAnswer::Update, ChangedAnswer::Add, ChangedAnswer::Skip,
                                              ChangedAnswer::Update, ChangedAnswer::Add, ChangedAnswer::Skip,
                                              ChangedAnswer::Update, ChangedAnswer::Abort};
        return kAnswers[next() % 8];
    }
    std::size_t asked = 0;

private:
    std::uint8_t next() { return script_.empty() ? 0 : static_cast<std::uint8_t>(script_[at_++ % script_.size()]); }
    std::string_view script_;
    std::size_t at_ = 0;
    bool refuseAll_;
};

using Files = std::map<char, std::string>;  // letter file bytes by letter

void writeDatabase(const std::string& dir, const Files& files, std::int64_t seconds) {
    for (const auto& [letter, bytes] : files) {
        fuzz::writeFile(dir + navaidFileName(letter), bytes);
        setFileStamp(dir + navaidFileName(letter), {seconds, letter});
    }
}

std::string readBytes(const std::string& path) {
    const std::vector<unsigned char> bytes = readAllRecords<unsigned char>(path);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchDir scratch;
    scratch.clear();
    const std::vector<std::string_view> parts = fuzz::splitParts(fuzz::asText(data, size));
    Files current, found;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        if (part.size() < 2) continue;
        const char letter = "0AB"[static_cast<std::uint8_t>(part[1]) % 3];
        std::string& bytes = (static_cast<std::uint8_t>(part[0]) % 2 == 0 ? current : found)[letter];
        bytes.clear();
        std::size_t k = 2;
        for (; k + 1 < part.size() && bytes.size() < 40 * sizeof(NavaidRecord); k += 2) {
            const NavaidRecord r = recordOf(letter, static_cast<std::uint8_t>(part[k]), static_cast<std::uint8_t>(part[k + 1]));
            bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
        }
        if (k < part.size()) bytes += part[k];  // a partial record
    }
    const std::string cur = scratch.file("current/"), other = scratch.file("new/"), copy = scratch.file("copy/");
    for (const std::string& dir : {cur, other, copy}) std::filesystem::create_directory(dir);
    writeDatabase(cur, current, 1'600'000'000);
    writeDatabase(copy, current, 1'700'000'000);
    writeDatabase(other, found, 1'700'000'000);
    const auto snapshot = [&](const std::string& dir) {
        Files bytes;
        for (char letter : standardNavaidLetters())
            if (std::filesystem::exists(dir + navaidFileName(letter)))
                bytes[letter] = readBytes(dir + navaidFileName(letter));
        return bytes;
    };
    try {
        // Merged into a copy of itself: nothing asked, nothing written.
        {
            ScriptedAnswers answers(parts[0], false);
            const Files before = snapshot(cur);
            const UpdateOutcome outcome = updateNavaidDatabase(cur, copy, answers);
            Files after = snapshot(cur);
            std::erase_if(after, [&](const auto& file) { return !before.count(file.first) && file.second.empty(); });
            if (answers.asked != 0 || !outcome.identical || after != before) std::abort();
        }
        // No and Skip everywhere: no letter file that held a record is written (one
        // without a whole record takes the new file whole, without a question).
        {
            ScriptedAnswers answers(parts[0], true);
            const Files before = snapshot(cur);
            updateNavaidDatabase(cur, other, answers);
            const Files after = snapshot(cur);
            for (const auto& [letter, bytes] : before)
                if (bytes.size() >= sizeof(NavaidRecord) && (!after.count(letter) || after.at(letter) != bytes))
                    std::abort();
        }
        // The scripted answers: no letter file grows beyond current + new.
        {
            ScriptedAnswers answers(parts[0], false);
            updateNavaidDatabase(cur, other, answers);
            for (const auto& [letter, bytes] : snapshot(cur)) {
                const std::size_t held = current.count(letter) ? current[letter].size() / sizeof(NavaidRecord) : 0;
                const std::size_t offered = found.count(letter) ? found[letter].size() / sizeof(NavaidRecord) : 0;
                if (bytes.size() / sizeof(NavaidRecord) > held + offered) std::abort();
            }
        }
    } catch (const IoError&) {
        std::abort();  // every file here is a regular file the update may write
    }
    return 0;
}
