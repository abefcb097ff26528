/*
 * Keeps a table from airport identifier and state to a simulator code, parsed from a tab-separated
 * text file, written back as text and merged with a newer table. Every text is packed into the
 * single string texts_, and each Slot records where its three parts start, their lengths and the
 * order they were set. set appends a slot without looking for duplicates and marks the table
 * unsorted. sortedSlots later sorts by the upper-cased key, keeps only the last-set slot of each
 * airport and builds the byCode_ index. Lookups, text output and equality all go through
 * sortedSlots first.
 */
#include "storage/airport_codes.h"

#include <algorithm>
#include <limits>

#include "storage/data_paths.h"
#include "storage/record_file.h"
#include "storage/safe_write.h"

namespace korvelin {

namespace {

// Only spaces and carriage returns are trimmed, at both ends; tabs and other blanks stay. Example:
// "  KXYZ \r" becomes "KXYZ".
std::string_view withoutBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Upper-cases ASCII letters only; every other byte is returned unchanged.
char upperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Orders two airports as the texts "IDENT\tSTATE" upper-cased would be ordered (byte by
// byte, unsigned), without building them.
int compareKeys(std::string_view ident1, std::string_view state1, std::string_view ident2, std::string_view state2) {
    // Gives byte i of the virtual "IDENT\tSTATE". Example: ident "AB", state "CA": i 1 gives 'B',
    // i 2 the tab, i 3 'C'.
    const auto at = [](std::string_view ident, std::string_view state, std::size_t i) {
        const char c = i < ident.size() ? ident[i] : i == ident.size() ? '\t' : state[i - ident.size() - 1];
        return static_cast<unsigned char>(upperChar(c));
    };
    const std::size_t size1 = ident1.size() + 1 + state1.size();
    const std::size_t size2 = ident2.size() + 1 + state2.size();
    // Compares byte by byte up to the shorter length. The first difference decides the order.
    for (std::size_t i = 0; i < std::min(size1, size2); ++i) {
        const unsigned char a = at(ident1, state1, i);
        const unsigned char b = at(ident2, state2, i);
        if (a != b) return a < b ? -1 : 1;
    }
    // When one key is a prefix of the other, the shorter sorts first, as with "AB\tX" before
    // "AB\tXY".
    return size1 < size2 ? -1 : size1 > size2 ? 1 : 0;
}

// Orders two codes as their upper-cased texts would be ordered: as keys without a state,
// since the tab that ends each sorts below every printable character of a code.
int compareCodes(std::string_view code1, std::string_view code2) { return compareKeys(code1, {}, code2, {}); }

// The first eight bytes of the upper-cased "IDENT\tSTATE" as one number, zero-padded,
// ordered as the texts are.
std::uint64_t keyPrefix(std::string_view ident, std::string_view state) {
    // Bytes are packed high byte first, so the first character sits in bits 56 to 63. Missing
    // bytes stay zero and sort below any character. Equal prefixes do not prove equal keys, which
    // is why the sort falls back to compareKeys.
    std::uint64_t prefix = 0;
    int shift = 56;
    const auto put = [&](char c) {
        // Once eight bytes are placed, the rest of the key is ignored.
        if (shift < 0) return;
        prefix |= static_cast<std::uint64_t>(static_cast<unsigned char>(upperChar(c))) << shift;
        shift -= 8;
    };
    for (std::size_t i = 0; i < ident.size() && shift >= 0; ++i) put(ident[i]);
    put('\t');
    for (std::size_t i = 0; i < state.size() && shift >= 0; ++i) put(state[i]);
    return prefix;
}

// A code (1 to 7 printable characters) upper-cased as one number, zero-padded: equal for
// equal codes and ordered as the texts.
std::uint64_t codePrefix(std::string_view code) {
    // Always packs eight byte positions, padding with zeros; bytes beyond the eighth are dropped.
    // For a code of at most eight bytes, equal numbers mean equal upper-cased codes.
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i)
        prefix = prefix << 8 | (i < code.size() ? static_cast<unsigned char>(upperChar(code[i])) : 0u);
    return prefix;
}

// The identifier and state of a slot's fields fit in a byte each.
constexpr std::size_t kMaxFieldChars = std::numeric_limits<std::uint8_t>::max();

}  // namespace

// Accepts only a non-empty code within the length limit whose every byte lies between '!' and '~'.
// Spaces, control bytes and bytes above '~' all fail.
bool isSimulatorCode(std::string_view code) {
    return !code.empty() && code.size() <= kMaxSimulatorCodeChars &&
           std::all_of(code.begin(), code.end(), [](char c) { return c > ' ' && c <= '~'; });
}

// A missing file gives an empty table with nothing skipped, so no warning follows.
AirportCodes AirportCodes::load(const std::string& home) {
    if (!dataFileExists(home, kFileName)) return {};
    const std::vector<char> bytes = readAllRecords<char>(resolveDataPath(home, kFileName));
    return parse(std::string_view(bytes.data(), bytes.size()));
}

AirportCodes AirportCodes::parse(std::string_view text) {
    AirportCodes codes;
    // Room for every line at once: the texts kept are the lines less their separators.
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    codes.slots_.reserve(lines);
    codes.texts_.reserve(text.size() > 3 * lines ? text.size() - 3 * lines : text.size());
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        // When no newline is left, find returns npos, and the minimum makes the rest of the text
        // the last line.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        // Drops the line and its newline; on the last line this empties the text and ends the
        // loop.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Every line is counted, blank and comment lines too, so warnings give the file's own
        // 1-based line numbers.
        ++lineNumber;
        const std::size_t start = line.find_first_not_of(" \r");
        // Only leading spaces and carriage returns are skipped here. A line that starts with a tab
        // is therefore neither blank nor a comment.
        if (start == std::string_view::npos || line[start] == '#') continue;  // blank, or a comment
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        // A line must have exactly two tabs. Example: "KSFO\tCA\tSFO" is accepted; a third tab
        // makes the line skipped.
        const bool threeFields =
            second != std::string_view::npos && line.find('\t', second + 1) == std::string_view::npos;
        const std::string_view ident = threeFields ? withoutBlanks(line.substr(0, first)) : std::string_view();
        const std::string_view state =
            threeFields ? withoutBlanks(line.substr(first + 1, second - first - 1)) : std::string_view();
        const std::string_view code = threeFields ? withoutBlanks(line.substr(second + 1)) : std::string_view();
        // A line is skipped when its fields are wrong, its code is not a simulator code, or its
        // identifier or state is longer than 255 characters, since a slot stores each length in
        // one byte. An empty identifier or state is accepted.
        if (!threeFields || !isSimulatorCode(code) || ident.size() > kMaxFieldChars || state.size() > kMaxFieldChars) {
            // Only the first kNamedLines line numbers are kept, but count includes every skipped
            // line.
            if (codes.skipped_.firstLines.size() < Skipped::kNamedLines) codes.skipped_.firstLines.push_back(lineNumber);
            ++codes.skipped_.count;
            continue;
        }
        // set trims and checks again, so it also guards entries that do not come from a file.
        codes.set(ident, state, code);
    }
    return codes;
}

std::optional<std::string> AirportCodes::skippedWarning() const {
    if (skipped_.count == 0) return std::nullopt;
    std::string lines;
    for (const std::size_t line : skipped_.firstLines) lines += (lines.empty() ? "" : ", ") + std::to_string(line);
    if (skipped_.count > skipped_.firstLines.size()) lines += ", ...";
    const std::string what = skipped_.count == 1 ? "line " + lines + " skipped"
                                                 : std::to_string(skipped_.count) + " lines skipped (lines " + lines + ")";
    return std::string(kFileName) + ": " + what + ": a line is IDENT<TAB>STATE<TAB>CODE with a code of 1 to " +
           std::to_string(kMaxSimulatorCodeChars) + " printable characters without blanks";
}

// Writes two '#' header lines, then one line per airport in key order. Only the last code set for
// each airport is written.
std::string AirportCodes::text() const {
    std::string out =
        "# The code the simulators know each airport of this navaid database by, written by\n"
        "# korvelin-cli import ourairports: identifier, state, code (tab-separated).\n";
    for (const Slot& slot : sortedSlots()) {
        out += identOf(slot);
        out += '\t';
        out += stateOf(slot);
        out += '\t';
        out += codeTextOf(slot);
        out += '\n';
    }
    return out;
}

// The fields are trimmed first. Invalid input is dropped silently, and an existing airport is not
// replaced here: the newer slot wins when sortedSlots next runs.
void AirportCodes::set(std::string_view ident, std::string_view state, std::string_view code) {
    ident = withoutBlanks(ident);
    state = withoutBlanks(state);
    code = withoutBlanks(code);
    if (!isSimulatorCode(code) || ident.size() > kMaxFieldChars || state.size() > kMaxFieldChars) return;
    Slot slot;
    slot.at = static_cast<std::uint32_t>(texts_.size());
    // A later set always gets a larger order, which decides which slot of an airport survives.
    slot.order = nextOrder_++;
    slot.identChars = static_cast<std::uint8_t>(ident.size());
    slot.stateChars = static_cast<std::uint8_t>(state.size());
    slot.codeChars = static_cast<std::uint8_t>(code.size());
    texts_ += ident;
    texts_ += state;
    texts_ += code;
    slots_.push_back(slot);
    // Any set invalidates both the sorted order and byCode_ until sortedSlots runs again.
    sorted_ = false;
}

// The views point into texts_, so a later set that makes texts_ reallocate leaves them dangling.
// entryOf copies for that reason.
std::string_view AirportCodes::identOf(const Slot& slot) const {
    return std::string_view(texts_).substr(slot.at, slot.identChars);
}

std::string_view AirportCodes::stateOf(const Slot& slot) const {
    return std::string_view(texts_).substr(slot.at + slot.identChars, slot.stateChars);
}

std::string_view AirportCodes::codeTextOf(const Slot& slot) const {
    return std::string_view(texts_).substr(slot.at + slot.identChars + slot.stateChars, slot.codeChars);
}

AirportCodeEntry AirportCodes::entryOf(const Slot& slot) const {
    return {std::string(identOf(slot)), std::string(stateOf(slot)), std::string(codeTextOf(slot))};
}

// Sorts lazily: the work is done only on the first call after a set.
const std::vector<AirportCodes::Slot>& AirportCodes::sortedSlots() const {
    if (sorted_) return slots_;
    // Sorted through the first eight bytes of each key as one number (all of a usual
    // identifier and state), the texts compared only where those agree.
    struct Sorting {
        std::uint64_t prefix;
        std::uint32_t slot;
    };
    std::vector<Sorting> sorting(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i)
        sorting[i] = {keyPrefix(identOf(slots_[i]), stateOf(slots_[i])), static_cast<std::uint32_t>(i)};
    const auto compare = [this](const Sorting& a, const Sorting& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
        const Slot &x = slots_[a.slot], &y = slots_[b.slot];
        return compareKeys(identOf(x), stateOf(x), identOf(y), stateOf(y));
    };
    // Airport order, the last set of each airport after its earlier ones; keep that one.
    std::sort(sorting.begin(), sorting.end(), [&](const Sorting& a, const Sorting& b) {
        const int order = compare(a, b);
        return order != 0 ? order < 0 : slots_[a.slot].order < slots_[b.slot].order;
    });
    std::vector<Slot> kept;
    kept.reserve(sorting.size());
    // Keeps an element only when the next one has a different key, that is, the last of each run.
    // Example: set("KSFO","CA","A") then set("ksfo","ca","B") keeps only B, spelt "ksfo".
    for (std::size_t i = 0; i < sorting.size(); ++i)
        if (i + 1 == sorting.size() || compare(sorting[i], sorting[i + 1]) != 0) kept.push_back(slots_[sorting[i].slot]);
    slots_.swap(kept);
    // Swapping with a temporary frees the old slots' memory.
    std::vector<Slot>().swap(kept);
    // By code (at most eight bytes: the number is the whole code), then as last set.
    for (std::size_t i = 0; i < slots_.size(); ++i)
        sorting[i] = {codePrefix(codeTextOf(slots_[i])), static_cast<std::uint32_t>(i)};
    sorting.resize(slots_.size());
    // byCode_ holds indexes into the deduplicated slots_, ordered by code. Different airports
    // sharing a code are ordered by when they were set.
    std::sort(sorting.begin(), sorting.end(), [this](const Sorting& a, const Sorting& b) {
        return a.prefix != b.prefix ? a.prefix < b.prefix : slots_[a.slot].order < slots_[b.slot].order;
    });
    byCode_.resize(sorting.size());
    for (std::size_t i = 0; i < sorting.size(); ++i) byCode_[i] = sorting[i].slot;
    sorted_ = true;
    return slots_;
}

// Trims the arguments, then binary-searches the deduplicated slots ignoring letter case. Example:
// ("ksfo ", "CA") finds the slot "KSFO", "CA".
std::optional<std::string> AirportCodes::codeOf(std::string_view ident, std::string_view state) const {
    ident = withoutBlanks(ident);
    state = withoutBlanks(state);
    const std::vector<Slot>& all = sortedSlots();
    // The value 0 is a placeholder: the comparator ignores it and compares each slot with the
    // wanted key.
    const auto it = std::lower_bound(all.begin(), all.end(), 0, [&](const Slot& slot, int) {
        return compareKeys(identOf(slot), stateOf(slot), ident, state) < 0;
    });
    if (it == all.end() || compareKeys(identOf(*it), stateOf(*it), ident, state) != 0) return std::nullopt;
    return std::string(codeTextOf(*it));
}

// Returns every airport whose code matches ignoring letter case, in the order they were set, as
// copies. An unknown code gives an empty list.
std::vector<AirportCodeEntry> AirportCodes::airportsWithCode(std::string_view code) const {
    code = withoutBlanks(code);
    const std::vector<Slot>& all = sortedSlots();
    auto it = std::lower_bound(byCode_.begin(), byCode_.end(), 0, [&](std::uint32_t slot, int) {
        return compareCodes(codeTextOf(all[slot]), code) < 0;
    });
    std::vector<AirportCodeEntry> found;
    for (; it != byCode_.end() && compareCodes(codeTextOf(all[*it]), code) == 0; ++it) found.push_back(entryOf(all[*it]));
    return found;
}

// The newer table's deduplicated entries are set after this table's own. For the same airport, the
// newer code is the one kept at the next sort.
void AirportCodes::mergeFrom(const AirportCodes& newer) {
    for (const Slot& slot : newer.sortedSlots()) set(newer.identOf(slot), newer.stateOf(slot), newer.codeTextOf(slot));
}

// Compares the deduplicated tables byte for byte, case included. So "ksfo" and "KSFO" make two
// tables unequal even though lookups treat them alike.
bool AirportCodes::operator==(const AirportCodes& other) const {
    const std::vector<Slot>& mine = sortedSlots();
    const std::vector<Slot>& theirs = other.sortedSlots();
    if (mine.size() != theirs.size()) return false;
    for (std::size_t i = 0; i < mine.size(); ++i)
        if (identOf(mine[i]) != other.identOf(theirs[i]) || stateOf(mine[i]) != other.stateOf(theirs[i]) ||
            codeTextOf(mine[i]) != other.codeTextOf(theirs[i]))
            return false;
    return true;
}

void writeAirportCodes(const std::string& home, const AirportCodes& codes) {
    const std::string text = codes.text();
    // The whole table is written at once through writeFileSafely.
    writeFileSafely(resolveDataPath(home, AirportCodes::kFileName), text.data(), text.size());
}

// Without a file in the new directory nothing happens. Otherwise the current file is rewritten
// when the merge changed it, or when it is missing, so the file is created even from an unchanged
// empty table.
void mergeAirportCodeFiles(const std::string& currentDirectory, const std::string& newDirectory) {
    if (!dataFileExists(newDirectory, AirportCodes::kFileName)) return;
    const AirportCodes current = AirportCodes::load(currentDirectory);
    AirportCodes merged = current;
    merged.mergeFrom(AirportCodes::load(newDirectory));
    if (merged != current || !dataFileExists(currentDirectory, AirportCodes::kFileName))
        writeAirportCodes(currentDirectory, merged);
}

}  // namespace korvelin
