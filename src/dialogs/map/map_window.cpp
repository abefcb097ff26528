/*
 * Runs the route map window. The working route file and the navaids of its points are loaded into
 * route_, projected at the current client size, and painted as shapes. Menu commands go on to the
 * flight plan, reload, print or close the window, and clicks are hit-tested against the same
 * projection. Before a click switches or inspects a point, routeFileAsShown compares the route
 * file's keys with those shown and reloads when they differ, so a switch is only ever written to
 * the route actually drawn. The projection is cached and rebuilt only when the client size changes
 * or a load clears it.
 */
#include "dialogs/map/map_window.h"

#include "dialogs/flight/flight_plan_flow.h"
#include "map/map_details.h"
#include "map/map_drawing.h"
#include "map/paint/map_paint.h"
#include "dialogs/map/specifics_dialog.h"
#include "storage/navaid_snapshot.h"
#include "storage/route_files.h"

namespace korvelin {

namespace {

ui::WindowOptions mapWindowOptions(ui::Owner owner) {
    ui::WindowOptions def;
    def.title = kMapTitle;
    def.menu = mapMenu();
    def.owner = owner;
    def.popup = true;
    def.background = ui::kWhite;
    def.initialSize = {300, 200};
    return def;
}

// Two routes match when they have the same length and each position has the same key and navaid
// type. Other fields, such as a switched flag, may differ.
bool sameKeys(const std::vector<RouteRecord>& a, const std::vector<RouteRecord>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].Key.view() != b[k].Key.view() || a[k].NavType.view() != b[k].NavType.view()) return false;
    return true;
}

}  // namespace

std::vector<ui::MenuItem> mapMenu() {
    ui::MenuItem exitItem = ui::command("&Exit", map_ids::kExit);
    exitItem.rightAligned = true;
    return {ui::command("&Continue", map_ids::kContinue), ui::command("&Rescan", map_ids::kRescan),
            ui::command("&Print", map_ids::kPrint), exitItem};
}

MapWindow::MapWindow(ui::Toolkit& toolkit, ui::Owner owner, ui::Size ownerClient, MapContext context)
    : toolkit_(toolkit),
      context_(context),
      host_(toolkit.createWindow(mapWindowOptions(owner), *this)),
      ownerClient_(ownerClient) {}

bool MapWindow::open() {
    if (!loadRoute()) return false;
    // Over the owner's client area, just inside its top left corner.
    host_->place({3, 3}, {ownerClient_.width - 3, ownerClient_.height - 3});
    host_->show();
    return true;
}

void MapWindow::bringToFront() {
    host_->focus();
    routeFileAsShown();
}

bool MapWindow::loadRoute() {
    // Cleared first so that any failure below leaves an empty route, and the next projection()
    // call rebuilds from it.
    route_ = MapRoute{};
    projection_.reset();
    std::string message;
    {
        ui::WaitCursor wait(toolkit_);
        host_->captureMouse(true);
        const WorkingRoute working(context_.homeDirectory);
        if (!working.exists()) {
            message = "There is no working route to show.\n\nFind one with New Route or Previous Route.";
        } else {
            try {
                route_ = loadMapRoute(context_.navaids.at(context_.homeDirectory), working.readAll());
                // A point whose navaid has gone is never drawn at another navaid's
                // place, nor left out: the route is refused.
                message = missingPointsMessage(route_);
                if (!message.empty()) route_ = MapRoute{};
            } catch (const MapRouteError& e) {
                message = e.what();
            }
        }
        host_->captureMouse(false);
    }
    // The message appears only after the wait cursor's scope has ended and the mouse has been
    // released.
    if (!message.empty()) toolkit_.message(host_->owner(), message, kMapTitle);
    // An empty route that loads without an error or missing points also gives false, and in that
    // case no message is shown.
    return route_.size() > 0;
}

const MapProjection& MapWindow::projection() {
    const MapSize size{client_.width, client_.height};
    // The cached projection is reused while the size is unchanged. A resize from 300x200 to
    // 400x200, for example, rebuilds it at the next paint or click.
    if (!projection_ || projection_->client != size) projection_ = projectRoute(route_.coordinates, size);
    return *projection_;
}

void MapWindow::paint(ui::Canvas& canvas) {
    paintMapShapes(canvas, drawRouteMap(route_, projection()));
}

void MapWindow::sized(ui::Size client) { client_ = client; }

void MapWindow::command(int id) {
    switch (id) {
        case map_ids::kContinue:
            // The map closes only when the flight plan flow reports success. The planned callback
            // runs only if one was given.
            if (continueToFlightPlan(toolkit_, host_->owner(), context_.homeDirectory, context_.navaids,
                                     context_.aircraft, context_.plan, context_.planMenu)) {
                if (context_.planned) context_.planned(context_.plan.filesWritten);
                host_->close();
            }
            break;
        case map_ids::kRescan:
            // A route that can no longer be read or shown closes the map.
            if (loadRoute())
                host_->invalidate();
            else
                host_->close();
            break;
        case map_ids::kPrint:
            print();
            break;
        case map_ids::kExit:
            host_->close();
            break;
        default:
            break;
    }
}

void MapWindow::mouseDown(ui::MouseButton button, ui::Point at) {
    // Hit-testing uses the projection at the current size, so the click coordinates agree with the
    // last paint.
    const std::optional<std::size_t> hit = hitTest(projection(), {at.x, at.y});
    if (!hit) return;
    if (button == ui::MouseButton::Left)
        switchWaypoint(*hit);
    else
        showDetails(*hit);
}

std::optional<std::vector<RouteRecord>> MapWindow::routeFileAsShown() {
    const WorkingRoute working(context_.homeDirectory);
    std::vector<RouteRecord> records;
    if (working.exists()) records = working.readAll();
    // When the file is missing or its keys differ, the map reloads (showing loadRoute's message if
    // any) and repaints. The caller then drops the click.
    if (working.exists() && sameKeys(records, route_.records)) return records;
    loadRoute();
    host_->invalidate();
    return std::nullopt;
}

// The flag is written to the route file at once; the map is then painted again from it.
void MapWindow::switchWaypoint(std::size_t k) {
    // switchable decides from the index and the route's length whether a point may be switched.
    if (!switchable(k, route_.size())) return;
    std::optional<std::vector<RouteRecord>> records = routeFileAsShown();
    if (!records || !switchRoutePoint(*records, k)) return;
    // Only record k is written back to the file.
    WorkingRoute(context_.homeDirectory).write(k, (*records)[k]);
    // The navaids and coordinates in route_ are kept, which holds because the keys were just
    // checked to match the file.
    route_.records = std::move(*records);
    host_->invalidate();
}

void MapWindow::showDetails(std::size_t k) {
    std::optional<std::vector<RouteRecord>> records = routeFileAsShown();
    if (!records) return;
    route_.records = std::move(*records);
    // A copy of the clicked navaid becomes current in the shared NavaidState and is the one
    // SPECIFICS shows.
    const Navaid navaid = *route_.navaids[k];
    context_.navaid.current = navaid;
    runSpecifics(toolkit_, host_->owner(), navaidDetails(route_, k), navaid);
}

// One page: the window paints its drawing onto the printer page.
void MapWindow::print() {
    if (!toolkit_.selectPrinter(host_->owner())) return;
    ui::WindowPrintout printout(*this, client_);
    toolkit_.print(host_->owner(), kMapTitle, printout);
}

}  // namespace korvelin
