#pragma once
// The map window "ROUTE SELECTION": the working route drawn as a schematic chart, its
// menu (Continue, Rescan, Print, Exit) and its clicks (left: switch a waypoint, right:
// the navaid's details). The main window owns at most one.
//
// The map reads the route and its navaids when it opens and on Rescan, and keeps them;
// every paint draws them at the window's current size, so a paint reads no file.

#include <functional>
#include <memory>
#include <string>

#include "dialogs/flight/flight_plan_menu_dialog.h"
#include "flight/flight_plan.h"
#include "map/map_drawing.h"
#include "map/map_projection.h"
#include "map/map_route.h"
#include "storage/aircraft_file.h"
#include "storage/navaid.h"
#include "storage/navaid_snapshot.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace map_ids {
constexpr int kContinue = 2600, kRescan = 2601, kPrint = 2602, kExit = 2603;
}  // namespace map_ids

inline constexpr const char* kMapTitle = "ROUTE SELECTION";

// The menu bar "MAPMENU".
std::vector<ui::MenuItem> mapMenu();

// What the map works on, owned by the application.
struct MapContext {
    const std::string& homeDirectory;
    LoadedNavaids& navaids;   // the database the route's navaids come from
    NavaidState& navaid;      // a right click makes the clicked navaid current
    AircraftState& aircraft;  // Continue reads the selected aircraft
    FlightPlan& plan;
    FlightPlanMenuState& planMenu;  // what the flight plan menu remembers
    // Told what the flight plan menu's OK wrote (FlightPlan::filesWritten).
    std::function<void(const std::string&)> planned;
};

class MapWindow final : public ui::Window {
public:
    // Creates the window (not yet shown), owned by `owner`, whose client area is
    // `ownerClient` pixels large.
    MapWindow(ui::Toolkit& toolkit, ui::Owner owner, ui::Size ownerClient, MapContext context);

    // Loads the working route and shows the window over the owner's client area. A route
    // that cannot be shown is a message and false; the window then stays hidden.
    bool open();
    // Brings the window to the front. When the working route is no longer the one shown
    // (a new search or a saved route replaced it), the map loads it anew.
    void bringToFront();
    bool isOpen() const { return host_->isOpen(); }
    ui::WindowHost& host() { return *host_; }
    const MapRoute& route() const { return route_; }
    // The projection at the current client size (the screen table).
    const MapProjection& projection();

    void paint(ui::Canvas& canvas) override;
    void sized(ui::Size client) override;
    void command(int id) override;
    void mouseDown(ui::MouseButton button, ui::Point at) override;

private:
    // Reads "ROUTE.DAT" and the navaids of its points; false (after a message) when
    // there is no route to show.
    bool loadRoute();
    // The records of "ROUTE.DAT" when it still holds the route shown; otherwise the map
    // loads the route anew, repaints, and gives nothing.
    std::optional<std::vector<RouteRecord>> routeFileAsShown();
    void switchWaypoint(std::size_t k);
    void showDetails(std::size_t k);
    void print();

    ui::Toolkit& toolkit_;
    MapContext context_;
    std::unique_ptr<ui::WindowHost> host_;
    ui::Size ownerClient_;
    ui::Size client_;
    MapRoute route_;
    std::optional<MapProjection> projection_;
};

}  // namespace korvelin
