// NAVAID_SEARCH: shows the request and runs the waypoint search on Search.
#include <optional>

#include "dialogs/route/new_route.h"
#include "route/waypoint_search.h"

namespace korvelin {

namespace {

using namespace new_route_ids;

// One press of Search does the whole job and ends the dialog with kOk either way, so written_, not
// the dialog result, tells the caller whether the working route was produced.
class NavaidSearchDialog final : public ui::Dialog {
public:
    NavaidSearchDialog(ui::Toolkit& toolkit, const std::string& home, LoadedNavaids& navaids,
                       const RouteRequest& request)
        : toolkit_(toolkit), home_(home), navaids_(navaids), request_(request) {}

    void setUp(ui::Controls& c) override {
        c.setText(kFromText, request_.from);
        c.setText(kToText, request_.to);
        // Via is optional; when it is empty its line keeps the template text.
        if (!request_.via.empty()) c.setText(kViaText, request_.via);
    }

    // Brings the database up to date, searches, writes the working route and closes.
    void command(ui::Controls& c, int id) override {
        if (id != kSearch) return;
        SearchResult result;
        {
            ui::WaitCursor wait(toolkit_);
            // The callback shows each found navaid in FOUND while the search runs.
            result = searchWaypoints(navaids_.at(home_), request_, [&c](const NavaidEntry& found) {
                c.setText(kFound, searchProgressText(found));
            });
            // The route is written while the wait cursor is still up, and only when the search
            // reported no error.
            if (!result.error) writeWorkingRoute(home_, result.route);
        }
        // The error message is shown after the wait cursor is gone.
        if (result.error)
            toolkit_.message(c.owner(), result.error->text, result.error->caption);
        else
            written_ = true;
        // Ends with kOk even after an error; written_ stays false in that case.
        c.end(ui::kOk);
    }

    bool written() const { return written_; }

private:
    ui::Toolkit& toolkit_;
    const std::string& home_;
    LoadedNavaids& navaids_;
    const RouteRequest& request_;
    bool written_ = false;
};

}  // namespace

const ui::DialogTemplate& navaidSearchTemplate() {
    static const ui::DialogTemplate kTemplate{
        "NAVAID_SEARCH",
        "NAVAID SEARCH",
        {
            ui::frame(101, "",
                      {ui::grid(2, {ui::text(kFromLabel, "From:"), ui::text(kFromText).width(52),
                                    ui::text(kToLabel, "To:"), ui::text(kToText).width(52),
                                    ui::text(kViaLabel, "Via:"), ui::text(kViaText).width(52)})}),
            ui::frame(103, "", {ui::row({ui::label("FOUND"), ui::text(kFound).width(40)})}),
            ui::buttons({ui::defaultButton(kSearch, "&Search"), ui::cancelButton()}),
        }};
    return kTemplate;
}

bool runNavaidSearch(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                     LoadedNavaids& navaids, const RouteRequest& request) {
    NavaidSearchDialog dialog(toolkit, homeDirectory, navaids, request);
    // The dialog's result is ignored: Cancel and a failed search both leave written_ false.
    toolkit.runDialog(owner, navaidSearchTemplate(), dialog);
    return dialog.written();
}

}  // namespace korvelin
