#pragma once
// The route request: what New Route asks the waypoint search for. It lives as long as
// the program; start-up empties its texts and every New Route resets it.

#include <cstddef>
#include <string>
#include <vector>

namespace korvelin {

// A SelectionList entry holds a NavaidLine cut to this many characters.
constexpr std::size_t kSelectionTextChars = 40;

struct SelectionEntry {
    std::string text;  // the chosen navaid's NavaidLine, cut to 40 characters
    std::string key;   // its NavaidKey, taken from the record (never parsed back from the text)
};

struct RouteRequest {
    // The From, To and Via texts of the New Route dialog: each a NavaidLine, or empty
    // (an empty Via text: no via navaid).
    std::string from;
    std::string to;
    std::string via;
    // The SelectionList: the accepted choices in the order made, From, To, then Via.
    std::vector<SelectionEntry> selection;
    // Only radio navaids may become candidates and waypoints.
    bool vorOnly = false;

    void clearTexts() {
        from.clear();
        to.clear();
        via.clear();
    }
    // Everything empty and VorOnly off, so that the next choice becomes entry 1.
    void reset() { *this = RouteRequest{}; }
};

}  // namespace korvelin
