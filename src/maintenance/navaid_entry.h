#pragma once
// What the navaid entry dialogs collect before it is written: the 39 pending texts, and
// how they go into a navaid record.

#include <optional>
#include <string>
#include <string_view>

#include "maintenance/navaid_entry_texts.h"
#include "storage/user_message.h"
#include "storage/navaid_record.h"
#include "storage/navaid_snapshot.h"

namespace korvelin {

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

// True when one of the texts first..last is not empty.
bool anyFilled(const NavaidEntryTexts& texts, int first, int last);

// "Delete ABC    SPRING VALLEY, NV": the delete confirmation's text for a NavaidLine.
std::string deleteConfirmationText(std::string_view navaidLine);

// --- The writes of the navaid maintenance. Each goes through the snapshot, which
// writes the whole letter file safely (an IoError leaves the file as it was).

// Adds a navaid made from the texts alone (every slot group written) at the end of the
// letter file of its identifier.
NavaidRef addNavaid(NavaidSnapshot& navaids, const NavaidEntryTexts& texts);

// The navaid being edited: the first record of letter file `letter` whose NavaidKey is
// `key`, or nothing when no record carries it (any more).
std::optional<NavaidRef> findNavaidToEdit(const NavaidSnapshot& navaids, char letter, std::string_view key);

// Stores the texts into the record at `ref` (runway slots only with `runways`,
// frequency and ILS slots only with `frequencies`; every other field always). When the
// new identifier starts with a character of another letter file, the record moves to
// the end of that file (written there first, then removed from the old file), so that
// the lookups by identifier and by key find it. Returns where it is now.
NavaidRef saveEditedNavaid(NavaidSnapshot& navaids, NavaidRef ref, const NavaidEntryTexts& texts, bool runways,
                           bool frequencies);

// Removes every record of letter file `letter` whose NavaidKey is `key`; the others keep
// their order. Returns how many were removed (nothing is written when none).
std::size_t deleteNavaid(NavaidSnapshot& navaids, char letter, std::string_view key);

}  // namespace korvelin
