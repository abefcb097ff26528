// AUTOMATIC_MENU ("NEW ROUTE"): From, To and Via, each filled through a lookup.
#include <optional>

#include "dialogs/route/lookup_dialogs.h"
#include "route/navaid_lookup.h"
#include "dialogs/route/new_route.h"

namespace korvelin {

namespace {

using namespace new_route_ids;

// Fills From, To and Via in that order, one line per accepted lookup; lineCounter_ holds the id of
// the last line filled, and because the ids are consecutive (124 to 127), line + 1 picks the next
// line.
class AutomaticMenuDialog final : public ui::Dialog {
public:
    AutomaticMenuDialog(ui::Toolkit& toolkit, const std::string& home, LoadedNavaids& navaids,
                        NavaidState& navaid, RouteRequest& request)
        : toolkit_(toolkit), home_(home), navaids_(navaids), navaid_(navaid), request_(request) {}

    // Every run starts before From, so the first accepted lookup fills kFromLine (124 + 1 = 125).
    void setUp(ui::Controls&) override { lineCounter_ = kNoLine; }

    void command(ui::Controls& c, int id) override {
        if (id == kById || id == kByState || id == kByDatabase) fillRouteLine(c, id);
    }

    // VOR Only is stored even when closing is refused; OK closes only when From and To each have
    // at least two characters, so Via may stay empty.
    bool canClose(ui::Controls& c) override {
        request_.vorOnly = c.checked(kVorOnly);
        return request_.from.size() >= 2 && request_.to.size() >= 2;
    }

private:
    // Runs the lookup of button `id` for the next line. Only an accepted choice changes
    // the line counter, the texts, the lines shown and the selection list.
    void fillRouteLine(ui::Controls& c, int id) {
        // Once Via is filled, all three lines are done and further presses only show this message.
        if (lineCounter_ == kViaLine) {
            toolkit_.message(c.owner(), "Select 'OK' or 'Cancel'", "Navaid Selection Message");
            return;
        }
        const int line = lineCounter_ + 1;
        const NavaidSnapshot* navaids = nullptr;
        {
            // The wait cursor lasts only while the snapshot for home_ is fetched; the lookup
            // dialogs below run without it.
            ui::WaitCursor wait(toolkit_);
            navaids = &navaids_.at(home_);
        }
        std::optional<NavaidEntry> chosen;
        // From and To search airports only (airportsOnly true), while Via may also find VOR-only
        // and NDB-only navaids.
        if (id == kById)
            chosen =
                lookupByIdent(toolkit_, c.owner(), *navaids, navaid_, line != kViaLine, "Search Message");
        else if (id == kByState)
            chosen = lookupByState(toolkit_, c.owner(), *navaids, navaid_);
        else
            chosen = lookupByDatabase(toolkit_, c.owner(), *navaids, navaid_);
        // A cancelled lookup leaves the counter, the texts and the request untouched, so the same
        // line is offered again.
        if (!chosen) return;

        const Navaid navaid = chosen->navaid();
        const std::string text = navaidLine(*chosen);
        // Only the To choice is checked against the distance limit from the stored From navaid; a
        // refusal shows its message and the line is not filled.
        if (line == kToLine) {
            const DistanceLimitCheck check = checkDistanceLimit(*navaids, from_, request_.from, navaid, text);
            if (check.refusal) {
                toolkit_.message(c.owner(), check.refusal->text, check.refusal->caption);
                return;
            }
        }
        (line == kFromLine ? request_.from : line == kToLine ? request_.to : request_.via) = text;
        // Remembered because the To check needs the From navaid itself, not only its text.
        if (line == kFromLine) from_ = navaid;
        c.setText(line, text);
        // The selection list gains one entry per accepted line: the text cut to
        // kSelectionTextChars, with the navaid's key.
        request_.selection.push_back({text.substr(0, kSelectionTextChars), navaid.key});
        lineCounter_ = line;
    }

    ui::Toolkit& toolkit_;
    // A reference, so the caller's string must outlive the dialog, as it does inside
    // runAutomaticMenu.
    const std::string& home_;
    LoadedNavaids& navaids_;
    NavaidState& navaid_;
    RouteRequest& request_;
    int lineCounter_ = kNoLine;
    Navaid from_;  // the navaid chosen as From
};

}  // namespace

const ui::DialogTemplate& automaticMenuTemplate() {
    static const ui::DialogTemplate kTemplate{
        "AUTOMATIC_MENU",
        "NEW ROUTE",
        {
            ui::frame(105, "",
                      {ui::grid(2, {ui::label("From:"), ui::text(kFromLine).width(52), ui::label("To:"),
                                    ui::text(kToLine).width(52), ui::label(" Via:"),
                                    ui::text(kViaLine).width(52)})}),
            ui::frame(106, "",
                      {ui::row({ui::button(kById, "&ID"), ui::button(kByState, "&STATE"),
                                ui::button(kByDatabase, "&DATABASE"), ui::checkBox(kVorOnly, "&VOR Only")})}),
            ui::buttons({ui::okButton(), ui::cancelButton()}),
        }};
    return kTemplate;
}

int runAutomaticMenu(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                     LoadedNavaids& navaids, NavaidState& navaid, RouteRequest& request) {
    AutomaticMenuDialog dialog(toolkit, homeDirectory, navaids, navaid, request);
    return toolkit.runDialog(owner, automaticMenuTemplate(), dialog);
}

}  // namespace korvelin
