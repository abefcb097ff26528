/*
 * Shows the SPECIFICS dialog for one navaid clicked on the map. setUp copies the prepared texts of
 * a NavaidDetails into fixed text controls, and the FREQS and RUNWAYS buttons open the frequency
 * and runway displays for the Navaid passed alongside. The dialog holds both by reference, so the
 * caller's objects must stay alive while runDialog runs.
 */
#include "dialogs/map/specifics_dialog.h"

#include "dialogs/navaid/frequency_display.h"
#include "dialogs/navaid/runway_display.h"

namespace korvelin {

namespace {

using namespace specifics_ids;

class SpecificsDialog final : public ui::Dialog {
public:
    SpecificsDialog(ui::Toolkit& toolkit, const NavaidDetails& details, const Navaid& navaid)
        : toolkit_(toolkit), details_(details), navaid_(navaid) {}

    void setUp(ui::Controls& c) override {
        c.setText(kIdent, details_.ident);
        c.setText(kName, details_.name);
        c.setText(kState, details_.state);
        c.setText(kElevation, details_.elevation);
        c.setText(kType, details_.typeText);
        c.setText(kLatitude, details_.latitude);
        c.setText(kLongitude, details_.longitude);
        // An empty frequency line leaves the control as the template made it. That same emptiness
        // is what lets the FREQS and RUNWAYS buttons act.
        if (!details_.frequencyLine.empty()) c.setText(kFrequency, details_.frequencyLine);
        // Without showNeighbours, the four distance and course lines stay blank.
        if (details_.showNeighbours) {
            c.setText(kDistanceFrom, details_.distanceFrom);
            c.setText(kCourseFrom, details_.courseFrom);
            c.setText(kDistanceTo, details_.distanceTo);
            c.setText(kCourseTo, details_.courseTo);
        }
    }

    // A VOR or an NDB has its one frequency on the dialog itself; the buttons show an
    // airport's frequencies and runways.
    void command(ui::Controls& c, int id) override {
        // Any navaid with a frequency line here makes both buttons do nothing.
        if (!details_.frequencyLine.empty()) return;
        if (id == kFreqs) runFreqDisplay(toolkit_, c.owner(), navaid_);
        if (id == kRunways) runRunwayDisplay(toolkit_, c.owner(), navaid_);
    }

private:
    ui::Toolkit& toolkit_;
    const NavaidDetails& details_;
    const Navaid& navaid_;
};

// The five single lines below the grid share this 30-character width.
ui::ControlDef line(int id) { return ui::text(id).width(30); }

}  // namespace

const ui::DialogTemplate& specificsTemplate() {
    static const ui::DialogTemplate kTemplate{
        "SPECIFICS",
        "SPECIFICS",
        {
            ui::text(kIdent).centred(),
            ui::grid(2, {ui::label("Name:"), ui::text(kName).width(20), ui::label("State:"), ui::text(kState),
                         ui::label("Elevation:"), ui::text(kElevation), ui::label("Type:"),
                         ui::text(kType).width(24), ui::label("Latitude:"), ui::text(kLatitude),
                         ui::label("Longitude:"), ui::text(kLongitude)}),
            line(kFrequency),
            line(kDistanceFrom),
            line(kCourseFrom),
            line(kDistanceTo),
            line(kCourseTo),
            ui::buttons({ui::button(kFreqs, "FREQS"), ui::button(kRunways, "RUNWAYS"), ui::okButton()}),
        }};
    return kTemplate;
}

void runSpecifics(ui::Toolkit& toolkit, ui::Owner owner, const NavaidDetails& details,
                  const Navaid& navaid) {
    SpecificsDialog dialog(toolkit, details, navaid);
    // The result is ignored because the dialog offers only OK.
    toolkit.runDialog(owner, specificsTemplate(), dialog);
}

}  // namespace korvelin
