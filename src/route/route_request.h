#pragma once
// The route request: what New Route asks the waypoint search for. It lives as long as
// the program; start-up empties its texts and every New Route resets it. The
// SelectionList, VorOnly and the search's SearchList join it with the New Route dialog
// and the search.

#include <string>

namespace korvelin {

struct RouteRequest {
    // The From, To and Via texts of the New Route dialog: each a NavaidLine, or empty
    // (an empty Via text: no via navaid).
    std::string from;
    std::string to;
    std::string via;

    void clearTexts() {
        from.clear();
        to.clear();
        via.clear();
    }
};

}  // namespace korvelin
