/*
 * Collects the altitude and wind selection for a computed route. The Manual and Winds Aloft
 * buttons run the per-leg dialogs, which store into the plan at once. Forecast… writes per-leg
 * winds, temperatures and a source note into the plan too, so all of these remain even when this
 * dialog is cancelled. OK refuses a cruise or descent altitude over its limit and keeps the
 * selection. With a check given, it then shows the warnings of a copy of the plan that has the
 * selection stored; the plan itself is not given the selection here.
 */
#include "dialogs/flight/wind_select_dialog.h"

#include <tuple>

#include "dialogs/flight/forecast_dialog.h"
#include "dialogs/flight/manual_altitude_dialog.h"
#include "dialogs/flight/manual_wind_entry_dialog.h"
#include "forecast/forecast_fill.h"
#include "storage/navaid_snapshot.h"

namespace korvelin {

namespace {

using namespace wind_select_ids;

class WindSelectDialog final : public ui::Dialog {
public:
    WindSelectDialog(ui::Toolkit& toolkit, const FlightRoute& route, int legCount, FlightPlan& plan,
                     const ForecastContext& forecast, const PlanCheck& check)
        : toolkit_(toolkit), route_(route), legCount_(legCount), plan_(plan), forecast_(forecast), check_(check) {}

    // The boxes start clear and the edits empty; the hemisphere follows the first leg's
    // magnetic course (below 180 eastbound: odd thousands plus 500).
    void setUp(ui::Controls& c) override {
        c.setText(kHemisphere, plan_.firstCourseMagDeg < 180 ? "Odd + 500" : "Even + 500");
        // The first and last route points are departure and destination, and each is written to
        // two labels because every surface wind row has its own.
        const std::string departure = route_.ident(0);
        const std::string destination = route_.ident(route_.size() - 1);
        c.setText(kDepartureIdent1, departure);
        c.setText(kDepartureIdent2, departure);
        c.setText(kDestinationIdent1, destination);
        c.setText(kDestinationIdent2, destination);
    }

    void command(ui::Controls& c, int id) override {
        // Each id matches at most one branch, and legCount_ decides which rows those dialogs
        // store.
        if (id == kManual) runManualAltitude(toolkit_, c.owner(), route_, legCount_, plan_);
        if (id == kWindsAloft) runManualWindEntry(toolkit_, c.owner(), route_, legCount_, plan_);
        if (id == kForecast) fillFromForecast(c);
    }

    // OK: the plan's warnings first, when there are any; Cancel there keeps the dialog open.
    bool canClose(ui::Controls& c) override {
        const AltitudeWindSelection selection = selectionOf(c);
        // Each tuple holds a control, its text and its character limit; the first altitude refused
        // gets the message and the focus, and nothing further is checked.
        for (const auto& [id, text, width] : {std::tuple{kCruiseAltitude, selection.cruiseAltitude, kCruiseAltitudeChars},
                                              std::tuple{kDescentAltitude, selection.descentAltitude, kDescentAltitudeChars}})
            if (const std::optional<std::string> refusal = altitudeAboveLimit(text, width)) {
                toolkit_.message(c.owner(), *refusal, "ALTITUDE/WIND SELECT");
                c.focus(id);
                return false;
            }
        // Kept before the warnings, so a later OK overwrites it; when the warnings are cancelled
        // the dialog stays open and this value goes unused.
        selection_ = selection;
        // An empty PlanCheck means there is no warnings step.
        if (!check_) return true;
        // A copy, so the warnings see the entries as OK would store them while plan_ stays
        // unchanged.
        FlightPlan entered = plan_;
        storeAltitudeWindSelection(entered, selection_);
        const std::vector<std::string> warnings = check_(entered);
        if (warnings.empty()) return true;
        std::string text = "This plan cannot be flown as entered:";
        for (const std::string& warning : warnings) text += "\n\n" + warning;
        text += "\n\nOK computes it as it is; Cancel returns to the altitudes and winds.";
        // OK closes the dialog with the plan as entered; Cancel returns false and leaves the user
        // in the dialog.
        return toolkit_.message(c.owner(), text, "WARNINGS", ui::MessageButtons::OkCancel) == ui::MessageResult::Ok;
    }

    const AltitudeWindSelection& selection() const { return selection_; }

private:
    // Reads every control, with each edit cut to its limit; both OK and Forecast… use it, so both
    // see the same values.
    static AltitudeWindSelection selectionOf(ui::Controls& c) {
        AltitudeWindSelection selection;
        selection.vfrRules = c.checked(kVfrRules);
        selection.cruiseAltitude = c.text(kCruiseAltitude, kCruiseAltitudeChars);
        selection.patternAltitude = c.checked(kPatternAltitude);
        selection.descentAltitude = c.text(kDescentAltitude, kDescentAltitudeChars);
        selection.departureWindFrom = c.text(kDepartureFrom, kWindFromChars);
        selection.departureWindSpeed = c.text(kDepartureSpeed, kWindSpeedChars);
        selection.destinationWindFrom = c.text(kDestinationFrom, kWindFromChars);
        selection.destinationWindSpeed = c.text(kDestinationSpeed, kWindSpeedChars);
        return selection;
    }

    // The per-leg winds from a bulletin, at the legs' planned altitudes with the cruise
    // altitude and VFR box as they stand now (the selection itself is stored on OK), and
    // its temperatures for the plan's true airspeeds.
    void fillFromForecast(ui::Controls& c) {
        const std::optional<Bulletin> bulletin = runForecastEntry(toolkit_, c.owner());
        if (!bulletin) return;
        // The copy carries the cruise altitude and VFR box as shown, so the forecast is taken at
        // the altitudes the legs would get, while plan_ keeps its earlier selection.
        FlightPlan planned = plan_;
        storeAltitudeWindSelection(planned, selectionOf(c));
        PlacedForecast placed;
        {
            // Only the station placement runs under the wait cursor.
            const ui::WaitCursor wait(toolkit_);
            LoadedNavaids own;
            // Without the program's database, a local LoadedNavaids serves this call and is
            // dropped when the block ends.
            LoadedNavaids& navaids = forecast_.navaids ? *forecast_.navaids : own;
            placed = placeStations(*bulletin, navaids.at(forecast_.homeDirectory));
        }
        const RouteForecast forecast = forecastForRoute(planned, route_, placed);
        // The winds go into plan_ itself, with knotsPerUnit for the aircraft's speed unit, while
        // the route positions came from the copy.
        const ForecastFill fill = fillForecastWinds(plan_, forecast, forecast_.knotsPerUnit);
        plan_.forecastTemperatures = legTemperatures(placed, forecast.points);
        const std::string summary = forecastSummary(*bulletin, fill);
        // The summary is stored as the plan's source with a "forecast, " prefix and is shown under
        // the buttons.
        plan_.forecastSource = "forecast, " + summary;
        c.setText(kForecastSummary, summary);
        std::string text;
        // Warnings are joined with blank lines, and no message is shown when there are none.
        for (const std::string& line : forecastWarnings(placed, fill, legNames(route_)))
            text += (text.empty() ? "" : "\n\n") + line;
        if (!text.empty()) toolkit_.message(c.owner(), text, "FORECAST");
    }

    ui::Toolkit& toolkit_;
    const FlightRoute& route_;
    int legCount_;
    FlightPlan& plan_;
    const ForecastContext& forecast_;
    const PlanCheck& check_;
    AltitudeWindSelection selection_;
};

// The edit is one character wider than its limit, and the identifier label is four characters
// wide.
ui::ControlDef surfaceWind(int identId, const char* what, int editId, std::size_t chars) {
    return ui::row({ui::label(std::string("Surface ") + what + " at"), ui::text(identId).width(4),
                    ui::edit(editId).limit(chars).width(static_cast<int>(chars) + 1)});
}

}  // namespace

const ui::DialogTemplate& windSelectTemplate() {
    static const ui::DialogTemplate kTemplate{
        "WIND_SELECT",
        "ALTITUDE/WIND SELECT",
        {
            ui::row({ui::checkBox(kVfrRules, "VFR Rules :"), ui::text(kHemisphere).width(10)}),
            ui::frame(ui::kNoId, "Cruise Altitude",
                      {ui::row({ui::label("Automatic:"),
                                ui::edit(kCruiseAltitude).limit(kCruiseAltitudeChars).width(6),
                                ui::label("or"), ui::button(kManual, "Manual")})}),
            ui::frame(ui::kNoId, "Descent Altitude",
                      {ui::row({ui::checkBox(kPatternAltitude, "Pattern Altitude"), ui::label("or"),
                                ui::edit(kDescentAltitude).limit(kDescentAltitudeChars).width(5)})}),
            ui::frame(ui::kNoId, "Surface Winds",
                      {surfaceWind(kDepartureIdent1, "Direction", kDepartureFrom, kWindFromChars),
                       surfaceWind(kDepartureIdent2, "Speed", kDepartureSpeed, kWindSpeedChars),
                       surfaceWind(kDestinationIdent1, "Direction", kDestinationFrom, kWindFromChars),
                       surfaceWind(kDestinationIdent2, "Speed", kDestinationSpeed, kWindSpeedChars)}),
            ui::row({ui::button(kWindsAloft, "Winds Aloft"),
                     ui::button(kForecast, "Forecast\x85")}),  // Windows-1252 ellipsis
            ui::text(kForecastSummary).width(60),
            ui::buttons({ui::okButton(), ui::cancelButton()}),
        }};
    return kTemplate;
}

std::optional<AltitudeWindSelection> runWindSelect(ui::Toolkit& toolkit, ui::Owner owner,
                                                   const FlightRoute& route, int legCount, FlightPlan& plan,
                                                   const ForecastContext& forecast, const PlanCheck& check) {
    WindSelectDialog dialog(toolkit, route, legCount, plan, forecast, check);
    if (toolkit.runDialog(owner, windSelectTemplate(), dialog) != ui::kOk) return std::nullopt;
    return dialog.selection();
}

}  // namespace korvelin
