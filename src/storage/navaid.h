#pragma once
// A navaid as the program works with it: a value apart from the 517-byte record it is
// stored in (storage/navaid_record.h). Storage converts between the two
// (storage/navaid_conversion.h); everything above storage reads navaids as this value.
// Only the navaid entry forms, which edit every field exactly as typed, and the database
// update, which compares stored records, work with the record itself.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "storage/navaid_position.h"

namespace korvelin {

enum class NavaidType {
    Vor,                // a VOR only
    Ndb,                // an NDB only
    Airport,            // an airport only
    VorNdbWithAirport,  // a VOR or NDB with an airport of the same identifier
    Unknown,            // a record whose type is none of these (typed by hand)
};

// "VOR/NDB and Airport", "VOR Only", "Airport Only", "NDB Only"; empty for Unknown.
std::string typeDescription(NavaidType type);
// A VOR or an NDB without an airport: what lookups for airports pass over.
inline bool isRadioOnly(NavaidType type) { return type == NavaidType::Vor || type == NavaidType::Ndb; }
// An airport, alone or with a VOR or NDB.
inline bool hasAirport(NavaidType type) {
    return type == NavaidType::Airport || type == NavaidType::VorNdbWithAirport;
}

// A magnetic variation as stored: whole degrees and a side. The flight computation
// averages the two magnitudes of a leg and takes the side of its start, so a variation
// of 0 keeps its side.
struct MagneticVariation {
    int magnitudeDeg = 0;
    bool east = false;
    // East positive, west negative.
    int signedDeg() const { return east ? magnitudeDeg : -magnitudeDeg; }
    bool operator==(const MagneticVariation&) const = default;
};

// Frequency slot numbers (1-based, as the entry dialog shows them).
namespace freq {
constexpr int kAtis1 = 1, kAtis2 = 2, kClearance1 = 3, kClearance2 = 4, kGround = 5, kTower = 6, kUnicom = 7,
              kFss = 8, kDeparture1 = 9, kDeparture2 = 10, kApproach1 = 11, kApproach2 = 12, kVor = 13,
              kNdb = 14;
}
constexpr int kRunwaySlots = 6;
constexpr int kFrequencySlots = 14;
constexpr int kIlsSlots = 6;

struct Navaid {
    // Ident + Name + State with every blank removed: the navaid's identity in routes.
    std::string key;
    // The identifier: three characters in today's database, longer ones allowed.
    std::string ident;
    std::string name;
    NavaidType type = NavaidType::Unknown;
    std::string state;  // US state, Canadian province or country
    Position position;
    // The elevation in feet as stored and shown ("850"); elevationFt() is its number.
    std::string elevation;
    std::optional<MagneticVariation> variation;  // none when the record holds none
    std::array<std::string, kRunwaySlots> runways;         // runways[k - 1] is slot k
    std::array<std::string, kFrequencySlots> frequencies;  // see freq::
    std::array<std::string, kIlsSlots> ils;
    std::string scenery;
    std::string comments;

    // The elevation as a number: an elevation that is not an integer counts as 0.
    int elevationFt() const;
    // The variation the flight computation uses: none counts as 0 west.
    MagneticVariation variationOrZero() const { return variation.value_or(MagneticVariation{}); }
    // The frequency of a slot (1-based, freq::).
    const std::string& frequency(int slot) const { return frequencies[static_cast<std::size_t>(slot - 1)]; }
};

// The identifier as a list's three-character column shows it: a shorter one padded with
// blanks ("FD" gives "FD ").
std::string listIdent(const Navaid& navaid);

// The one-line list text of a navaid, e.g. "ABC  SPRING VALLEY, NV  VOR Only"; a short
// identifier is padded ("FD   BRANTFORD, ON  NDB Only").
std::string navaidLine(const Navaid& navaid);
// The same line from its parts.
std::string navaidLine(std::string_view ident, std::string_view name, std::string_view state, NavaidType type);

// The navaid most recently chosen by a lookup, and its NavaidLine (at most 70
// characters).
struct NavaidState {
    Navaid current;
    std::string currentLine;
};

}  // namespace korvelin
