#pragma once
// The state that lives as long as the program runs. The application owns one AppState
// and passes it by reference to the parts that use it; tests build their own.

#include <array>
#include <functional>
#include <string>

#include "flight/flight_plan.h"
#include "storage/aircraft_file.h"
#include "storage/data_paths.h"
#include "storage/navaid_record.h"
#include "storage/setup_record.h"

namespace korvelin {

// The From, To and Via texts of the New Route dialog (each a NavaidLine, or empty).
struct RouteTexts {
    std::string from;
    std::string to;
    std::string via;
    void clear() { *this = RouteTexts{}; }
};

// The 39 pending texts of the navaid entry dialogs, numbered from 1.
class NavaidEntryTexts {
public:
    static constexpr int kCount = 39;
    std::string& operator[](int n) { return texts_.at(static_cast<std::size_t>(n - 1)); }
    const std::string& operator[](int n) const { return texts_.at(static_cast<std::size_t>(n - 1)); }
    void clear() { texts_.fill({}); }
    bool empty() const {
        for (const std::string& text : texts_)
            if (!text.empty()) return false;
        return true;
    }

private:
    std::array<std::string, kCount> texts_;
};

struct AppState {
    // Where every data file but "setup.dat" lives; ends in '/'.
    std::string homeDirectory;
    // The process's current working directory, ending in '/' (where "setup.dat" lives).
    // Tests replace it.
    std::function<std::string()> workingDirectory = currentDirectory;

    NavaidState navaid;
    AircraftState aircraft;
    SetupRecord setup{};
    RouteTexts newRoute;
    NavaidEntryTexts navaidEntry;
    // Entered altitudes and winds, flags and the results of the last computation; the
    // same object korvelin-cli plan fills.
    FlightPlan flightPlan;
};

}  // namespace korvelin
