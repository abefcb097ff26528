// The frequency slot table: each kind's slots, its navlog label, the import types filed
// under it, and its text from a navaid whose 14 slots are all filled.
#include <gtest/gtest.h>

#include <vector>

#include "storage/frequency_slots.h"

namespace korvelin {
namespace {

// Each case names a kind's slots, label, joined text and import types. The slot numbers are
// 1-based, while the frequencies array is indexed from 0.
TEST(FrequencySlots, Table) {
    Navaid navaid;
    for (int slot = 1; slot <= kFrequencySlots; ++slot)
        navaid.frequencies[static_cast<std::size_t>(slot - 1)] =
            "1" + std::to_string(10 + slot) + ".5";  // slot 1 holds "111.5", slot 14 "124.5"
    const struct {
        FrequencyKind kind;
        int firstSlot, lastSlot;
        std::string_view label;
        std::string text;
        std::vector<std::string_view> importTypes;
    } cases[] = {
        {FrequencyKind::Atis, 1, 2, "ATIS", "111.5   112.5", {"ATIS"}},
        {FrequencyKind::Clearance, 3, 4, "CLR", "113.5   114.5", {"CLD", "CLNC", "CD", "DEL"}},
        {FrequencyKind::Ground, 5, 5, "GND", "115.5", {"GND"}},
        {FrequencyKind::Tower, 6, 6, "TWR", "116.5", {"TWR", "TOWER"}},
        {FrequencyKind::Unicom, 7, 7, "UNICOM", "117.5", {"UNIC", "UNICOM", "CTAF", "ATF"}},
        {FrequencyKind::Fss, 8, 8, "FSS", "118.5", {"FSS", "RCO"}},
        {FrequencyKind::Departure, 9, 10, "DEP", "119.5   120.5", {"DEP"}},
        {FrequencyKind::Approach, 11, 12, "APP", "121.5   122.5", {"APP", "A/D", "APP/DEP"}},
        {FrequencyKind::Vor, 13, 13, "VOR", "123.5", {}},
        {FrequencyKind::Ndb, 14, 14, "NDB", "124.5", {}},
    };
    // Asserting the size first makes the index k below valid for the table, which must list the
    // kinds in this order.
    ASSERT_EQ(frequencySlotTable().size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        SCOPED_TRACE(c.label);
        const FrequencySlots& slots = frequencySlots(c.kind);
        // The lookup returns the table's own entry, so the import-type lookup below can be checked
        // by address.
        EXPECT_EQ(&slots, &frequencySlotTable()[k]);
        EXPECT_EQ(slots.kind, c.kind);
        EXPECT_EQ(slots.firstSlot, c.firstSlot);
        EXPECT_EQ(slots.lastSlot, c.lastSlot);
        EXPECT_EQ(slots.label, c.label);
        // A two-slot kind joins its slots with three blanks, e.g. slots 1 and 2 give "111.5
        // 112.5".
        EXPECT_EQ(frequencyText(navaid, c.kind), c.text);
        for (std::string_view type : c.importTypes)
            EXPECT_EQ(frequencySlotsOfImportType(type), &slots) << type;
    }
}

// An empty slot still takes its place in the join: two empty Approach slots leave the three-blank
// separator, and an empty one-slot kind gives "".
TEST(FrequencySlots, EmptySlotsKeepTheirSeparator) {
    const Navaid empty;
    EXPECT_EQ(frequencyText(empty, FrequencyKind::Approach), "   ");
    EXPECT_EQ(frequencyText(empty, FrequencyKind::Tower), "");
}

TEST(FrequencySlots, ImportTypesWithoutASlot) {
    // Import types match in upper case only ("atis" finds nothing), and VOR and NDB, though kinds,
    // take no import type.
    for (std::string_view type : {"", "atis", "VOR", "NDB", "MIL", "EMR", "OPS"})
        EXPECT_EQ(frequencySlotsOfImportType(type), nullptr) << type;
}

}  // namespace
}  // namespace korvelin
