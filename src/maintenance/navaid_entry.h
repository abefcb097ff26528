#pragma once
// What the navaid entry dialogs collect before it is written: the 39 pending texts, and
// how they go into a navaid record.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "storage/aircraft_file.h"
#include "storage/navaid_record.h"

namespace korvelin {

// The pending texts of the navaid entry dialogs, numbered from 1 (table in entry_text).
class NavaidEntryTexts {
public:
    static constexpr int kCount = 39;
    std::string& operator[](int n) { return texts_.at(static_cast<std::size_t>(n - 1)); }
    const std::string& operator[](int n) const { return texts_.at(static_cast<std::size_t>(n - 1)); }
    void clear() { texts_.fill({}); }
    bool empty() const { return anyFilled(1, kCount) == false; }
    // True when one of the texts first..last is not empty.
    bool anyFilled(int first, int last) const {
        for (int n = first; n <= last; ++n)
            if (!(*this)[n].empty()) return true;
        return false;
    }

private:
    std::array<std::string, kCount> texts_;
};

// The numbers of the pending texts.
namespace entry_text {
constexpr int kIdent = 1, kName = 2, kTypeCode = 3, kState = 4, kTypeText = 5;
constexpr int kLatDeg = 6, kLatMin = 7, kLonDeg = 8, kLonMin = 9, kMagVar = 10, kElevation = 11;
constexpr int kRunway1 = 12;  // runway k is text 11 + k, k = 1..6
constexpr int kFreq1 = 18;    // frequency k is text 17 + k, k = 1..14
constexpr int kIls1 = 32;     // ILS line k is text 31 + k, k = 1..6
constexpr int kScenery = 38, kComments = 39;
constexpr int kFirstRunway = 12, kLastRunway = 17, kFirstFrequency = 18, kLastFrequency = 37;
}  // namespace entry_text

// Stores the texts into `record`, each cut to its field: identity, type, position,
// variation, elevation, scenery and comments always; the runway slots only with
// `runways`, the frequency and ILS slots only with `frequencies` (otherwise those slots
// keep what the record held).
void storeEntryTexts(const NavaidEntryTexts& texts, bool runways, bool frequencies, NavaidRecord& record);

// An identifier must start with a letter or a digit: that character names its navaid
// file. The message to show when it does not, or nothing when it does.
std::optional<UserMessage> identifierRefusal(std::string_view ident);

// "Delete ABC    SPRING VALLEY, NV": the delete confirmation's text for a NavaidLine.
std::string deleteConfirmationText(std::string_view navaidLine);

}  // namespace korvelin
