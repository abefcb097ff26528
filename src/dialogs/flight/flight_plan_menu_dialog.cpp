/*
 * Runs the dialog that closes planning: on OK, canClose carries out every ticked box in one pass.
 * It checks that the route can be saved, writes the simulator files and the navlog PDF, prints,
 * keeps or deletes the report, and saves the route. Then it deletes the working route and leaves a
 * status line in plan.filesWritten. Any failing step returns false, so the dialog stays open with
 * the working route kept. On Cancel, runFlightPlanMenu deletes the report. menu.navlogPageChoice
 * carries the page size from one opening to the next.
 */
#include "dialogs/flight/flight_plan_menu_dialog.h"

#include <exception>
#include <optional>

#include "exchange/simulator_export.h"
#include "flight/report.h"
#include "map/map_route.h"
#include "navlog/navlog_pages.h"
#include "storage/data_paths.h"
#include "storage/regular_file.h"
#include "storage/route_files.h"

namespace korvelin {

namespace {

using namespace flight_plan_menu_ids;

// Longer report lines are cut to this many characters when read for printing.
constexpr std::size_t kReportLineChars = 255;

// The page size radio buttons in the order of FlightPlanMenuState::navlogPageChoice.
constexpr int kPageRadios[] = {kNavlogLetter, kNavlogA4, kNavlogKneeboard};
// Runs parallel to kPageRadios: the remembered choice indexes both arrays.
constexpr NavlogPage kPages[] = {NavlogPage::Letter, NavlogPage::A4, NavlogPage::Kneeboard};
// The one group shared by the three page radios, so only one of them is checked.
constexpr int kPageGroup = 1;

class FlightPlanMenuDialog final : public ui::Dialog {
public:
    FlightPlanMenuDialog(ui::Toolkit& toolkit, const std::string& home, LoadedNavaids& navaids,
                         const std::string& reportName, const FlightRoute& route, FlightPlan& plan,
                         FlightPlanMenuState& menu, const AircraftRecord& aircraft)
        : toolkit_(toolkit),
          home_(home),
          navaids_(navaids),
          reportName_(reportName),
          route_(route),
          plan_(plan),
          menu_(menu),
          aircraft_(aircraft) {}

    void setUp(ui::Controls& c) override {
        // A remembered choice outside 0–2 falls back to 0, Letter.
        const int choice = menu_.navlogPageChoice >= 0 && menu_.navlogPageChoice < 3 ? menu_.navlogPageChoice : 0;
        c.setChecked(kPageRadios[choice], true);
    }

    bool canClose(ui::Controls& c) override {
        const bool saveRoute = c.checked(kSaveRoute);
        const bool print = c.checked(kPrint);
        const bool saveAsText = c.checked(kSaveAsAscii);
        const bool exportFiles = c.checked(kExportForSimulators);
        const WorkingRoute working(home_);
        const SavedRoutes saved(home_);
        // The working route is never deleted unsaved: with the nine names of its pair
        // taken the menu stays open, nothing done, so the box can be cleared.
        if (saveRoute) {
            // The route is read from ROUTE.DAT to find a free name of its pair. No name means all
            // nine are taken.
            const std::vector<RouteRecord> route = working.readAll();
            if (!saved.savedRouteName(route)) {
                toolkit_.message(
                    c.owner(),
                    "The route cannot be saved: the nine saved routes " + routeStem(route) + "1.RTE to " +
                        routeStem(route) +
                        "9.RTE all exist.\n\nDelete one with Previous Route, or clear Save Route.",
                    "FLIGHT PLAN MENU");
                return false;
            }
        }
        // The simulator files are written first: when they cannot be, the menu stays
        // open with nothing else done.
        std::vector<std::string> written;
        // When the navlog fails after the export, the menu stays open. The report and the working
        // route are left as they are.
        if (exportFiles && !writeSimulatorFiles(c.owner(), written)) return false;
        if (c.checked(kNavlog) && !writeNavlog(c, written)) return false;
        if (print) printReport(c.owner());
        // A kept report goes first in the list. Otherwise the report file is deleted here.
        if (saveAsText)
            written.insert(written.begin(), reportName_ + " (report)");
        else
            removeDataFile(home_, reportName_);
        if (saveRoute)
            if (const std::optional<std::string> name = saved.save(working))
                written.insert(written.begin() + (saveAsText ? 1 : 0), *name + " (route)");
        // Reached only when every earlier step succeeded. The working route is deleted whether or
        // not it was saved.
        working.remove();
        plan_.filesWritten = writtenText(written);
        return true;
    }

private:
    // What was written, for the status bar: the files in the order of the menu's boxes.
    std::string writtenText(const std::vector<std::string>& written) const {
        // With nothing written, the status still names the report, which has just been deleted.
        if (written.empty()) return "Flight plan " + reportName_ + " done; no file was kept";
        std::string text = "Written in " + home_ + ": ";
        for (std::size_t k = 0; k < written.size(); ++k) text += (k > 0 ? ", " : "") + written[k];
        return text;
    }

    bool writeSimulatorFiles(ui::Owner owner, std::vector<std::string>& written) {
        try {
            std::string codesWarning;
            // Given the planned altitude of each leg and today's UTC date. A warning about codes
            // is shown but does not stop the export.
            const std::vector<std::string> names = exportForSimulators(
                home_, reportName_, route_, plannedLegAltitudes(plan_, route_), todayUtc(), &codesWarning);
            if (!codesWarning.empty()) toolkit_.message(owner, codesWarning + ".", "FLIGHT PLAN MENU");
            std::string files;
            // All exported names become one entry, separated by spaces.
            for (const std::string& name : names) files += (files.empty() ? "" : " ") + name;
            written.push_back(files + " (simulators)");
            return true;
        } catch (const std::exception& e) {
            toolkit_.message(owner, std::string("The files for the simulators could not be written: ") + e.what(),
                             "FLIGHT PLAN MENU");
            return false;
        }
    }

    // STEM.pdf beside the report, in the page size chosen (remembered for the next time).
    bool writeNavlog(ui::Controls& c, std::vector<std::string>& written) {
        // The checked radio is remembered before writing, so the choice is kept even when the PDF
        // fails.
        for (int k = 0; k < 3; ++k)
            if (c.checked(kPageRadios[k])) menu_.navlogPageChoice = k;
        // The report name up to its last '.'. A name without a '.' is taken whole, since substr(0,
        // npos) keeps it all.
        const std::string stem = reportName_.substr(0, reportName_.rfind('.'));
        try {
            const MapRoute map = loadMapRoute(navaids_.at(home_), route_.records);
            const Navlog log = makeNavlog(plan_, route_, aircraft_, readSetupOrDefault(home_), {navlogToday(), 30});
            writeNavlogPdf(home_ + stem + ".pdf", log, map, kPages[menu_.navlogPageChoice]);
            written.push_back(stem + ".pdf (navlog)");
            return true;
        } catch (const std::exception& e) {
            toolkit_.message(c.owner(), std::string("The navigation log could not be written: ") + e.what(),
                             "FLIGHT PLAN MENU");
            return false;
        }
    }

    void printReport(ui::Owner owner) {
        ui::TextLinesPrintout printout(readReportLines(resolveDataPath(home_, reportName_)));
        // A cancelled printer choice just skips printing, and canClose goes on with the other
        // boxes.
        if (!toolkit_.selectPrinter(owner)) return;
        toolkit_.print(owner, reportName_, printout);
    }

    ui::Toolkit& toolkit_;
    // The references are held only while runFlightPlanMenu's dialog runs.
    const std::string& home_;
    LoadedNavaids& navaids_;
    const std::string& reportName_;
    const FlightRoute& route_;
    FlightPlan& plan_;
    FlightPlanMenuState& menu_;
    const AircraftRecord& aircraft_;
};

}  // namespace

const ui::DialogTemplate& flightPlanMenuTemplate() {
    static const ui::DialogTemplate kTemplate{"FLIGHT_PLAN_MENU",
                                              "FLIGHT PLAN MENU",
                                              {
                                                  ui::text(kHeading, "Flight Plan"),
                                                  ui::checkBox(kSaveRoute, "Save Route"),
                                                  ui::checkBox(kPrint, "Print"),
                                                  ui::checkBox(kSaveAsAscii, "Save as ASCII"),
                                                  ui::checkBox(kExportForSimulators, "Export for simulators"),
                                                  ui::checkBox(kNavlog, "Navlog (PDF)"),
                                                  ui::row({ui::radio(kNavlogLetter, "Letter", kPageGroup),
                                                           ui::radio(kNavlogA4, "A4", kPageGroup),
                                                           ui::radio(kNavlogKneeboard, "Kneeboard", kPageGroup)}),
                                                  ui::buttons({ui::okButton(), ui::cancelButton()}),
                                              }};
    return kTemplate;
}

std::vector<std::string> readReportLines(const std::string& path) {
    const std::string text = readWholeFile(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Lines are split on '\n' with a trailing '\r' removed. A final newline adds no empty line,
    // and an empty file gives no lines; for example, "a\r\n\nb" gives "a", "", "b".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kReportLineChars) line.resize(kReportLineChars);
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool runFlightPlanMenu(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                       LoadedNavaids& navaids, const std::string& reportName, const FlightRoute& route,
                       FlightPlan& plan, FlightPlanMenuState& menu, const AircraftRecord& aircraft) {
    FlightPlanMenuDialog dialog(toolkit, homeDirectory, navaids, reportName, route, plan, menu, aircraft);
    // OK returns true only after canClose has done all the steps.
    if (toolkit.runDialog(owner, flightPlanMenuTemplate(), dialog) == ui::kOk) return true;
    // Cancel: the report of this opening goes, so that every Continue does not leave
    // one more report behind until the nine names of the pair are used up.
    removeDataFile(homeDirectory, reportName);
    return false;
}

}  // namespace korvelin
