#include "storage/airport_codes.h"

#include "storage/conversions.h"
#include "storage/data_paths.h"
#include "storage/record_file.h"
#include "storage/safe_write.h"

namespace korvelin {

namespace {

std::string_view withoutBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::string keyOf(std::string_view ident, std::string_view state) {
    return upperAscii(withoutBlanks(ident)) + '\t' + upperAscii(withoutBlanks(state));
}

}  // namespace

AirportCodes AirportCodes::load(const std::string& home) {
    if (!dataFileExists(home, kFileName)) return {};
    const std::vector<char> bytes = readAllRecords<char>(resolveDataPath(home, kFileName));
    return parse(std::string_view(bytes.data(), bytes.size()));
}

AirportCodes AirportCodes::parse(std::string_view text) {
    AirportCodes codes;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line[0] == '#') continue;
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        if (second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos) continue;
        const std::string_view code = withoutBlanks(line.substr(second + 1));
        if (code.empty()) continue;
        codes.set(line.substr(0, first), line.substr(first + 1, second - first - 1), code);
    }
    return codes;
}

std::string AirportCodes::text() const {
    std::string out =
        "# The code the simulators know each airport of this navaid database by, written by\n"
        "# korvelin-cli import ourairports: identifier, state, code (tab-separated).\n";
    for (const auto& [key, entry] : entries_) out += entry.ident + '\t' + entry.state + '\t' + entry.code + '\n';
    return out;
}

void AirportCodes::set(std::string_view ident, std::string_view state, std::string_view code) {
    const std::string key = keyOf(ident, state);
    if (const auto old = entries_.find(key); old != entries_.end()) {
        const auto [first, last] = byCode_.equal_range(upperAscii(old->second.code));
        for (auto it = first; it != last; ++it)
            if (it->second == key) {
                byCode_.erase(it);
                break;
            }
    }
    entries_[key] = {std::string(withoutBlanks(ident)), std::string(withoutBlanks(state)),
                     std::string(withoutBlanks(code))};
    byCode_.emplace(upperAscii(withoutBlanks(code)), key);
}

std::optional<std::string> AirportCodes::codeOf(std::string_view ident, std::string_view state) const {
    const auto it = entries_.find(keyOf(ident, state));
    if (it == entries_.end()) return std::nullopt;
    return it->second.code;
}

std::vector<AirportCodeEntry> AirportCodes::airportsWithCode(std::string_view code) const {
    std::vector<AirportCodeEntry> found;
    const auto [first, last] = byCode_.equal_range(upperAscii(withoutBlanks(code)));
    for (auto it = first; it != last; ++it) found.push_back(entries_.at(it->second));
    return found;
}

void AirportCodes::mergeFrom(const AirportCodes& newer) {
    for (const auto& [key, entry] : newer.entries_) set(entry.ident, entry.state, entry.code);
}

void writeAirportCodes(const std::string& home, const AirportCodes& codes) {
    const std::string text = codes.text();
    writeFileSafely(resolveDataPath(home, AirportCodes::kFileName), text.data(), text.size());
}

void mergeAirportCodeFiles(const std::string& currentDirectory, const std::string& newDirectory) {
    if (!dataFileExists(newDirectory, AirportCodes::kFileName)) return;
    const AirportCodes current = AirportCodes::load(currentDirectory);
    AirportCodes merged = current;
    merged.mergeFrom(AirportCodes::load(newDirectory));
    if (merged != current || !dataFileExists(currentDirectory, AirportCodes::kFileName))
        writeAirportCodes(currentDirectory, merged);
}

}  // namespace korvelin
