/*
 * Turns the 39 pending entry texts into navaid records and carries out add, edit and delete
 * through a NavaidSnapshot. storeEntryTexts is where texts become fields; addNavaid and
 * saveEditedNavaid both go through it. saveEditedNavaid moves a record to another letter file when
 * the first character of its identifier now names that file. findNavaidToEdit and deleteNavaid
 * find records by NavaidKey within one letter file.
 */
#include "maintenance/navaid_entry.h"

namespace korvelin {

namespace {

// Characters from..to of s, counted from 1 and inclusive; positions outside s are skipped.
std::string characters(std::string_view s, std::size_t from, std::size_t to) {
    // A start of 0 is read as 1.
    if (from < 1) from = 1;
    to = std::min(to, s.size());
    // For example, s = "AB" with from = 4: to is cut to 2, which is below 4, so the result is
    // empty.
    if (to < from) return {};
    return std::string(s.substr(from - 1, to - from + 1));
}

// Only the ASCII letters and digits count; the locale plays no part.
bool isLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

void storeEntryTexts(const NavaidEntryTexts& texts, bool runways, bool frequencies, NavaidRecord& record) {
    using namespace entry_text;
    record.Ident = texts[kIdent];
    record.Name = texts[kName];
    record.State = texts[kState];
    record.TypeCode = texts[kTypeCode];
    record.TypeText = texts[kTypeText];
    record.LatDeg = texts[kLatDeg];
    record.LatMin = texts[kLatMin];
    record.LonDeg = texts[kLonDeg];
    record.LonMin = texts[kLonMin];
    record.MagVar = texts[kMagVar];
    record.Elevation = texts[kElevation];
    // Runway slot k takes text kRunway1 + k - 1, which is texts 12 to 17.
    if (runways)
        for (int k = 1; k <= 6; ++k) record.Runway[k - 1] = texts[kRunway1 + k - 1];
    if (frequencies) {
        // Texts 18 to 31 are the frequencies and texts 32 to 37 the ILS lines.
        for (int k = 1; k <= 14; ++k) record.Freq[k - 1] = texts[kFreq1 + k - 1];
        for (int k = 1; k <= 6; ++k) record.Ils[k - 1] = texts[kIls1 + k - 1];
    }
    record.Scenery = texts[kScenery];
    record.Comments = texts[kComments];
}

// Only the first character is checked; that character chooses the navaid's file.
std::optional<UserMessage> identifierRefusal(std::string_view ident) {
    if (ident.empty()) return UserMessage{"NAVAID ENTRY", "Please enter the navaid's ID."};
    if (!isLetterOrDigit(ident.front()))
        return UserMessage{"NAVAID ENTRY", "The ID " + std::string(ident) +
                                               " does not begin with a letter or a digit.\n\n"
                                               "Navaids are filed by the first character of their ID "
                                               "(A to Z or 0 to 9)."};
    return std::nullopt;
}

bool anyFilled(const NavaidEntryTexts& texts, int first, int last) {
    for (int n = first; n <= last; ++n)
        if (!texts[n].empty()) return true;
    return false;
}

std::string deleteConfirmationText(std::string_view line) {
    const std::size_t comma = line.find(',');
    // c is the 1-based position of the comma. For "ABC SPRING VALLEY, NV", the name is characters
    // 4 to c - 1 and the state is c + 2 to c + 3, skipping the space after the comma. Without a
    // comma, c is one past the end, so the name runs to the end of the line and the state part is
    // empty.
    const std::size_t c = comma == std::string_view::npos ? line.size() + 1 : comma + 1;
    return "Delete " + characters(line, 1, 3) + "  " + characters(line, 4, c - 1) + ", " +
           characters(line, c + 2, c + 3);
}

NavaidRef addNavaid(NavaidSnapshot& navaids, const NavaidEntryTexts& texts) {
    // Value-initialised, so every field not taken from the texts starts empty.
    NavaidRecord record{};
    storeEntryTexts(texts, true, true, record);
    return navaids.append(record);
}

std::optional<NavaidRef> findNavaidToEdit(const NavaidSnapshot& navaids, char letter, std::string_view key) {
    const std::span<const NavaidRecord> records = navaids.records(letter);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (navaidKey(records[i]) == key) return NavaidRef{NavaidSnapshot::letterOf(letter), i};
    return std::nullopt;
}

NavaidRef saveEditedNavaid(NavaidSnapshot& navaids, NavaidRef ref, const NavaidEntryTexts& texts, bool runways,
                           bool frequencies) {
    NavaidRecord record = navaids.record(ref);
    storeEntryTexts(texts, runways, frequencies, record);
    const std::string_view ident = record.Ident.view();
    // An empty identifier is filed under letterOf(' ').
    const char letter = NavaidSnapshot::letterOf(ident.empty() ? ' ' : ident.front());
    // When the file stays the same, the record is replaced where it is and keeps its position.
    if (letter == NavaidSnapshot::letterOf(ref.letter)) return navaids.replace(ref, record);
    // Written to its new file before it leaves the old one: a failure in between leaves
    // the navaid twice, never nowhere.
    const NavaidRef moved = navaids.append(record);
    navaids.remove(ref);
    return moved;
}

std::size_t deleteNavaid(NavaidSnapshot& navaids, char letter, std::string_view key) {
    // Returns the count of records removed, which is 0 when the key is not in that file.
    return navaids.removeByKey(letter, key);
}

}  // namespace korvelin
