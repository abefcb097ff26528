// PREVIOUS_ROUTE: the saved routes, the waypoints of the selected one, and Delete.
#include "dialogs/route/previous_route.h"
#include "route/saved_routes.h"
#include "storage/data_paths.h"
#include "storage/route_files.h"

namespace korvelin {

namespace {

using namespace previous_route_ids;

class PreviousRouteDialog final : public ui::Dialog {
public:
    PreviousRouteDialog(ui::Toolkit& toolkit, const std::string& home, LoadedNavaids& navaids)
        : toolkit_(toolkit), home_(home), navaids_(navaids.at(home)) {}

    void setUp(ui::Controls& c) override { fillSavedRoutes(c); }

    void notify(ui::Controls& c, int id, ui::Event event) override {
        if (id != kSavedRoutes) return;
        // Any notification from the saved-routes list clears the view first; only a selection
        // change fills it again.
        c.clearList(kRouteView);
        if (event != ui::Event::SelectionChanged) return;
        const std::optional<std::size_t> line = c.selectedIndex(kSavedRoutes);
        if (!line) return;
        // chosen_ holds the last selected name, which canClose checks and chosen() returns.
        chosen_ = c.lineText(kSavedRoutes, *line);
        // A saved route that cannot be read leaves the view empty; canClose reports the reason
        // when Select is pressed.
        try {
            c.addLines(kRouteView, routeViewLines(navaids_, readSavedRoute(home_, chosen_)));
        } catch (const RouteFileError&) {
            // Select says why.
        }
    }

    void command(ui::Controls& c, int id) override {
        if (id != kDelete) return;
        const std::optional<std::size_t> line = c.selectedIndex(kSavedRoutes);
        if (!line) return;
        const std::string name = c.lineText(kSavedRoutes, *line);
        // A name with no data file is ignored before any question is asked.
        if (!dataFileExists(home_, name)) return;
        if (toolkit_.message(c.owner(), "Delete " + name, "Delete Route", ui::MessageButtons::YesNo,
                             ui::MessageIcon::Question) != ui::MessageResult::Yes)
            return;
        deleteSavedRoute(home_, name);
        // After a deletion the list is rebuilt from the files and the view emptied, so the deleted
        // route is no longer shown.
        fillSavedRoutes(c);
        c.clearList(kRouteView);
    }

    // Only a saved route that is a route is accepted, with the check `load` makes.
    bool canClose(ui::Controls& c) override {
        // Select with no line selected keeps the dialog open without a message.
        if (!c.selectedIndex(kSavedRoutes)) return false;
        try {
            // Reads the route only to check it; on error the message gives the reason and the
            // dialog stays open, so runPreviousRoute gets no name to load.
            readSavedRoute(home_, chosen_);
        } catch (const RouteFileError& e) {
            toolkit_.message(c.owner(), std::string(e.what()) + "\n\nThe working route was left as it was.",
                             "PREVIOUS ROUTE");
            return false;
        }
        return true;
    }

    const std::string& chosen() const { return chosen_; }

private:
    void fillSavedRoutes(ui::Controls& c) {
        c.clearList(kSavedRoutes);
        // The list box is sorted, so the names appear in order whatever order list() returns them
        // in.
        c.addLines(kSavedRoutes, SavedRoutes(home_).list());
    }

    ui::Toolkit& toolkit_;
    const std::string& home_;
    const NavaidSnapshot& navaids_;
    std::string chosen_;
};

}  // namespace

const ui::DialogTemplate& previousRouteTemplate() {
    static const ui::DialogTemplate kTemplate{
        "PREVIOUS_ROUTE",
        "PREVIOUS ROUTE",
        {
            ui::row({
                ui::frame(kSavedRoutesFrame, "", {ui::label("Saved Routes"), ui::listBox(kSavedRoutes).sorted().notify().width(16)}),
                ui::frame(kRouteViewFrame, "", {ui::label("Route View"), ui::listBox(kRouteView).width(44)}),
            }),
            ui::frame(kButtonsFrame, "",
                      {ui::buttons({ui::button(kDelete, "Delete"), ui::okButton("Select"), ui::cancelButton()})}),
        }};
    return kTemplate;
}

std::optional<std::string> runPreviousRouteDialog(ui::Toolkit& toolkit, ui::Owner owner,
                                                  const std::string& homeDirectory, LoadedNavaids& navaids) {
    PreviousRouteDialog dialog(toolkit, homeDirectory, navaids);
    // Only OK, which passed canClose's check, returns the name; Cancel gives nothing.
    if (toolkit.runDialog(owner, previousRouteTemplate(), dialog) != ui::kOk) return std::nullopt;
    return dialog.chosen();
}

}  // namespace korvelin
