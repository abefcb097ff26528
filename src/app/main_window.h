#pragma once
// The main window: the KORVELIN menu, the background picture behind it, and the menu
// commands. Commands whose parts are not built yet are shown disabled.

#include <memory>

#include "app/app_state.h"
#include "dialogs/map/map_window.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace menu_ids {
constexpr int kNewRoute = 101, kPreviousRoute = 103;
constexpr int kNavaidAdd = 105, kNavaidEdit = 106, kNavaidDelete = 107;
constexpr int kAircraftAdd = 108, kAircraftEdit = 109;
constexpr int kSetup = 112, kAddNav = 113, kExit = 114;
}  // namespace menu_ids

inline constexpr const char* kMainWindowTitle = "KORVELIN FOR WINDOWS   Ver. 4.2";
inline constexpr const char* kBackgroundPictureName = "KORVELIN.BMP";

// The menu bar `KORVELIN`.
std::vector<ui::MenuItem> mainMenu();

class MainWindow final : public ui::Window {
public:
    // Builds the window (not yet shown). A display of fewer than three colours draws
    // the picture inverted.
    MainWindow(ui::Toolkit& toolkit, AppState& state);

    // Loads the picture home + "KORVELIN.BMP"; a failure shows its message and leaves
    // the window without a picture.
    void loadBackgroundPicture();
    void show();

    // Opens the route map of the working route, or brings the open one to the front.
    // New Route and Previous Route end with it once a route is there.
    void showMap();
    // A new working route is there (New Route, Previous Route): the entries typed for the
    // last route are cleared, then showMap.
    void showNewRoute();
    // The map window while it is open; null otherwise.
    MapWindow* map();

    ui::WindowHost& host() { return *host_; }
    bool hasPicture() const { return picture_ != nullptr; }
    bool drawsInverted() const { return inverted_; }

    void paint(ui::Canvas& canvas) override;
    void sized(ui::Size client) override;
    void command(int id) override;

private:
    void exit();
    void updateScrollRanges(ui::Size client);

    ui::Toolkit& toolkit_;
    AppState& state_;
    bool inverted_;
    std::unique_ptr<ui::WindowHost> host_;
    std::unique_ptr<ui::Image> picture_;
    // At most one map. A closed map is destroyed at the next showMap (not while its own
    // handler is closing it), or with the main window; declared after host_, so that it
    // goes first.
    std::unique_ptr<MapWindow> map_;
};

}  // namespace korvelin
