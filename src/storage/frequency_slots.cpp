/*
 * Holds one constant table of frequency kinds, each row giving its slot range, navlog label and
 * OurAirports type names. It answers lookups by kind, by import type, and for a kind's joined slot
 * text. A kind's enum value is its row index, which a compile-time check enforces.
 */
#include "storage/frequency_slots.h"

#include <algorithm>

namespace korvelin {

namespace {

// A one-slot kind repeats its slot as first and last; VOR and NDB rows leave every import type
// empty.
constexpr std::array<FrequencySlots, kFrequencyKinds> kTable{{
    {FrequencyKind::Atis, freq::kAtis1, freq::kAtis2, "ATIS", {"ATIS"}},
    {FrequencyKind::Clearance, freq::kClearance1, freq::kClearance2, "CLR", {"CLD", "CLNC", "CD", "DEL"}},
    {FrequencyKind::Ground, freq::kGround, freq::kGround, "GND", {"GND"}},
    {FrequencyKind::Tower, freq::kTower, freq::kTower, "TWR", {"TWR", "TOWER"}},
    {FrequencyKind::Unicom, freq::kUnicom, freq::kUnicom, "UNICOM", {"UNIC", "UNICOM", "CTAF", "ATF"}},
    {FrequencyKind::Fss, freq::kFss, freq::kFss, "FSS", {"FSS", "RCO"}},
    {FrequencyKind::Departure, freq::kDeparture1, freq::kDeparture2, "DEP", {"DEP"}},
    {FrequencyKind::Approach, freq::kApproach1, freq::kApproach2, "APP", {"APP", "A/D", "APP/DEP"}},
    {FrequencyKind::Vor, freq::kVor, freq::kVor, "VOR", {}},
    {FrequencyKind::Ndb, freq::kNdb, freq::kNdb, "NDB", {}},
}};

// The table is indexed by kind.
constexpr bool inKindOrder() {
    for (std::size_t k = 0; k < kTable.size(); ++k)
        if (static_cast<std::size_t>(kTable[k].kind) != k) return false;
    return true;
}
// Reordering the enum or the rows fails the build instead of making frequencySlots return the
// wrong row.
static_assert(inKindOrder());

}  // namespace

std::span<const FrequencySlots> frequencySlotTable() { return kTable; }

const FrequencySlots& frequencySlots(FrequencyKind kind) { return kTable[static_cast<std::size_t>(kind)]; }

const FrequencySlots* frequencySlotsOfImportType(std::string_view type) {
    // Rejected first because unused importTypes entries are empty strings and would match an empty
    // type.
    if (type.empty()) return nullptr;
    for (const FrequencySlots& slots : kTable)
        if (std::ranges::find(slots.importTypes, type) != slots.importTypes.end()) return &slots;
    return nullptr;
}

std::string frequencyText(const Navaid& navaid, FrequencyKind kind) {
    const FrequencySlots& slots = frequencySlots(kind);
    // For ATIS, slots 1 and 2 holding "118.3" and "119.0" give "118.3   119.0"; for a one-slot
    // kind the loop never runs.
    std::string text = navaid.frequency(slots.firstSlot);
    for (int slot = slots.firstSlot + 1; slot <= slots.lastSlot; ++slot)
        text += "   " + navaid.frequency(slot);
    return text;
}

}  // namespace korvelin
