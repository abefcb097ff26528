#pragma once
// The route request: what the New Route dialog chose and the waypoint search reads.

#include <cstddef>
#include <string>
#include <vector>

namespace korvelin {

// A SelectionList entry holds a NavaidLine cut to this many characters.
constexpr std::size_t kSelectionTextChars = 40;
constexpr std::size_t kSelectionListSize = 120;

struct SelectionEntry {
    std::string text;  // the chosen navaid's NavaidLine, cut to 40 characters
    std::string key;   // its NavaidKey, taken from the record (never parsed back from the text)
};

struct RouteRequest {
    // NavaidLines of the chosen departure, destination and via navaid; empty when not chosen.
    std::string from, to, via;
    // The accepted choices in the order made: From, To, then Via.
    std::vector<SelectionEntry> selection;
    // Only radio navaids may become candidates and waypoints.
    bool vorOnly = false;

    // Everything empty and VorOnly off, so the next choice becomes entry 1.
    void reset() { *this = RouteRequest{}; }
};

}  // namespace korvelin
