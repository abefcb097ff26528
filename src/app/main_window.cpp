/*
 * The main window: its menu, a background picture drawn at the origin and scrolled, and the
 * dispatch of each menu command to its dialog runner with only the parts of AppState that runner
 * takes, by reference. Both route commands end in showNewRoute, which clears the typed altitudes
 * and winds and opens or raises the single MapWindow this class owns. Exit removes the working
 * route file before closing.
 */
#include "app/main_window.h"

#include "app/setup_dialog.h"
#include "dialogs/maintenance/aircraft_entry.h"
#include "dialogs/maintenance/navaid_entry_dialogs.h"
#include "dialogs/maintenance/navaid_update_dialogs.h"
#include "dialogs/route/new_route.h"
#include "dialogs/route/previous_route.h"
#include "storage/bitmap_file.h"
#include "storage/data_paths.h"

namespace korvelin {

namespace {

// A maximised, scrollable window titled kMainWindowTitle with the menu from mainMenu; 800 by 600
// is the initial size handed to the toolkit.
ui::WindowOptions mainWindowOptions() {
    ui::WindowOptions def;
    def.title = kMainWindowTitle;
    def.menu = mainMenu();
    def.maximised = true;
    def.scrollable = true;
    def.initialSize = {800, 600};
    return def;
}

// The decoded picture as the toolkit takes it.
ui::Bitmap toolkitBitmap(BitmapPicture picture) {
    ui::Bitmap bitmap;
    bitmap.width = picture.width;
    bitmap.height = picture.height;
    bitmap.palette.reserve(picture.palette.size());
    for (const BitmapColour& colour : picture.palette)
        bitmap.palette.push_back({colour.red, colour.green, colour.blue});
    bitmap.indices = std::move(picture.indices);
    return bitmap;
}

}  // namespace

// Every command gets kBuilt, so all are enabled. Exit is a top-level command pushed to the right
// end of the menu bar rather than an entry in a popup.
std::vector<ui::MenuItem> mainMenu() {
    using namespace menu_ids;
    // Only the commands whose work is built are enabled.
    constexpr bool kBuilt = true;
    ui::MenuItem exitItem = ui::command("&Exit", kExit);
    exitItem.rightAligned = true;
    return {
        ui::popup("&Flight Plan", {ui::command("&New Route", kNewRoute, kBuilt),
                                   ui::command("&Previous Route", kPreviousRoute, kBuilt)}),
        ui::popup("&Navaid Database",
                  {ui::command("&Add", kNavaidAdd, kBuilt), ui::command("&Edit", kNavaidEdit, kBuilt),
                   ui::command("&Delete", kNavaidDelete, kBuilt)}),
        ui::popup("&Aircraft Database", {ui::command("&Add", kAircraftAdd, kBuilt),
                                         ui::command("&Edit", kAircraftEdit, kBuilt)}),
        ui::popup("&Utilities",
                  {ui::command("&Setup", kSetup, kBuilt), ui::command("Add Nav", kAddNav, kBuilt)}),
        exitItem,
    };
}

// A display with fewer than 3 colours draws the picture inverted (see paint).
MainWindow::MainWindow(ui::Toolkit& toolkit, AppState& state)
    : toolkit_(toolkit),
      state_(state),
      inverted_(toolkit.displayColours() < 3),
      host_(toolkit.createWindow(mainWindowOptions(), *this)) {}

// The wait cursor is scoped to the inner block so that it is gone before any message box appears.
// On failure the previous picture, if any, stays. The message is either the reader's own or
// kCannotCreateBitmap when the toolkit cannot make an image.
void MainWindow::loadBackgroundPicture() {
    std::string message;
    {
        ui::WaitCursor wait(toolkit_);
        PictureFile file =
            readPictureFile(resolveDataPath(state_.session.homeDirectory, kBackgroundPictureName));
        if (file.bitmap) {
            const ui::Bitmap bitmap = toolkitBitmap(std::move(*file.bitmap));
            if (std::unique_ptr<ui::Image> image = toolkit_.makeImage(bitmap)) {
                picture_ = std::move(image);
                // A new picture starts scrolled to its top-left corner, with ranges recomputed for
                // the current client size, and then a repaint is requested.
                host_->setScrollPosition({0, 0});
                updateScrollRanges(host_->clientSize());
                host_->invalidate();
            } else {
                message = kCannotCreateBitmap;
            }
        } else {
            message = file.message;
        }
    }
    if (!message.empty()) toolkit_.message(ui::Owner(), message, "Korvelin");
}

void MainWindow::show() { host_->show(); }

void MainWindow::paint(ui::Canvas& canvas) {
    if (picture_) canvas.drawImage(*picture_, {0, 0}, inverted_);
}

void MainWindow::sized(ui::Size client) { updateScrollRanges(client); }

// The picture scrolls pixel by pixel up to its right and bottom edge; a picture no
// larger than the client area does not scroll.
void MainWindow::updateScrollRanges(ui::Size client) {
    if (!picture_) return;
    const ui::Size image = picture_->size();
    // Example: a 1280 by 800 picture in a 1000 by 700 client area scrolls 280 pixels across and
    // 100 down.
    host_->setScrollRanges(image.width - client.width, image.height - client.height);
}

// Ids not listed here are ignored.
void MainWindow::command(int id) {
    switch (id) {
        case menu_ids::kNewRoute:
            // New Route and Previous Route both receive showNewRoute as their callback, so each
            // leads to the same map path.
            runNewRoute(toolkit_, host_->owner(),
                        {state_.session.homeDirectory, state_.aircraft, state_.navaid, state_.routeRequest,
                         state_.navaids},
                        [this] { showNewRoute(); });
            break;
        case menu_ids::kPreviousRoute:
            runPreviousRoute(toolkit_, host_->owner(),
                             {state_.session.homeDirectory, state_.aircraft, state_.routeRequest, state_.navaids},
                             [this] { showNewRoute(); });
            break;
        case menu_ids::kNavaidAdd:
            runNavaidAdd(toolkit_, host_->owner(), state_.navaids, state_.session.homeDirectory, state_.navaidEntry);
            break;
        case menu_ids::kNavaidEdit:
            runNavaidEdit(toolkit_, host_->owner(), state_.navaids, state_.session.homeDirectory, state_.navaid, state_.navaidEntry);
            break;
        case menu_ids::kNavaidDelete:
            runNavaidDelete(toolkit_, host_->owner(), state_.navaids, state_.session.homeDirectory, state_.navaid);
            break;
        case menu_ids::kAircraftAdd:
            runAircraftAdd(toolkit_, host_->owner(), state_.session.homeDirectory, state_.aircraft);
            break;
        case menu_ids::kAircraftEdit:
            runAircraftEdit(toolkit_, host_->owner(), state_.session.homeDirectory, state_.aircraft);
            break;
        case menu_ids::kSetup:
            runSetupDialog(toolkit_, host_->owner(), state_.session);
            break;
        case menu_ids::kAddNav:
            runAddNav(toolkit_, host_->owner());
            break;
        case menu_ids::kExit:
            exit();
            break;
        default:
            break;
    }
}

// A new working route starts without the altitudes and winds typed for the last one.
void MainWindow::showNewRoute() {
    clearRouteEntries(state_.flightPlan);
    showMap();
}

void MainWindow::showMap() {
    if (map_ && map_->isOpen()) {
        map_->bringToFront();
        return;
    }
    // A closed map is discarded before a new one is made, and the new one is kept only if open()
    // succeeds; its status callback puts the written text into this window's status bar.
    map_.reset();
    auto map = std::make_unique<MapWindow>(
        toolkit_, host_->owner(), host_->clientSize(),
        MapContext{state_.session.homeDirectory, state_.navaids, state_.navaid, state_.aircraft,
                   state_.flightPlan, state_.flightPlanMenu, [this](const std::string& written) { host_->setStatusText(written); }});
    if (map->open()) map_ = std::move(map);
}

// Returns null when no map exists or the one kept has been closed.
MapWindow* MainWindow::map() { return map_ && map_->isOpen() ? map_.get() : nullptr; }

void MainWindow::exit() {
    // The working route file ROUTE.DAT is removed before the window closes.
    removeDataFile(state_.session.homeDirectory, "ROUTE.DAT");
    host_->close();
}

}  // namespace korvelin
