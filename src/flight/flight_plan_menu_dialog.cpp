/*
 * Runs the menu that ends planning, where three check boxes choose whether to save the working
 * route, print the report and keep the report file. canClose first checks that a saved-route name
 * is free, so a refusal leaves every file as it was. It then prints, removes the report unless it
 * is kept, saves the route and removes the working route, in that order. readReportLines gives the
 * printout its lines. Cancel removes the report file instead.
 */
#include "flight/flight_plan_menu_dialog.h"

#include <fstream>
#include <iterator>

#include "storage/data_paths.h"
#include "storage/io_error.h"
#include "storage/route_files.h"

namespace korvelin {

namespace {

using namespace flight_plan_menu_ids;

constexpr std::size_t kReportLineChars = 255;

class FlightPlanMenuDialog final : public ui::Dialog {
public:
    FlightPlanMenuDialog(ui::Toolkit& toolkit, const std::string& home, const std::string& reportName)
        : toolkit_(toolkit), home_(home), reportName_(reportName) {}

    bool canClose(ui::Controls& c) override {
        const bool saveRoute = c.checked(kSaveRoute);
        const bool print = c.checked(kPrint);
        const bool saveAsText = c.checked(kSaveAsAscii);
        const WorkingRoute working(home_);
        const SavedRoutes saved(home_);
        // The working route is never deleted unsaved: with the nine names of its pair
        // taken the menu stays open, nothing done, so the box can be cleared.
        if (saveRoute) {
            const std::vector<RouteRecord> route = working.readAll();
            if (!saved.savedRouteName(route)) {
                toolkit_.message(
                    c.owner(),
                    "The route cannot be saved: the nine saved routes " + routeStem(route) + "1.RTE to " +
                        routeStem(route) +
                        "9.RTE all exist.\r\rDelete one with Previous Route, or clear Save Route.",
                    "FLIGHT PLAN MENU");
                return false;
            }
        }
        // Printing comes before the report may be removed, because the printout reads the file.
        if (print) printReport(c.owner());
        if (!saveAsText) removeDataFile(home_, reportName_);
        // saved.save takes the working route, so it runs before working.remove().
        if (saveRoute) saved.save(working);
        working.remove();
        return true;
    }

private:
    void printReport(ui::Owner owner) {
        // The report is read before the printer is chosen, so an unreadable file throws even when
        // the choice is then cancelled.
        ui::TextLinesPrintout printout(readReportLines(resolveDataPath(home_, reportName_)));
        // A cancelled printer choice skips only the printing; the rest of OK still runs.
        if (!toolkit_.selectPrinter(owner)) return;
        toolkit_.print(owner, reportName_, printout);
    }

    ui::Toolkit& toolkit_;
    const std::string& home_;
    const std::string& reportName_;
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
                                                  ui::buttons({ui::okButton(), ui::cancelButton()}),
                                              }};
    return kTemplate;
}

std::vector<std::string> readReportLines(const std::string& path) {
    // Binary mode keeps CR bytes, which the loop strips itself.
    std::ifstream in(path, std::ios::binary);
    // An open failure and a read failure raise IoError with different codes, both naming the path.
    if (!in) throw IoError(2, path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw IoError(100, path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each LF ends a line, a last line without LF still counts, and a trailing LF adds no empty
    // line: "a\r\nb\n" gives "a" and "b", and an empty file gives no lines.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // A single CR before the LF is dropped, so CR LF and LF line ends read the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kReportLineChars) line.resize(kReportLineChars);
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool runFlightPlanMenu(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                       const std::string& reportName) {
    FlightPlanMenuDialog dialog(toolkit, homeDirectory, reportName);
    // The work of OK has already been done in canClose.
    if (toolkit.runDialog(owner, flightPlanMenuTemplate(), dialog) == ui::kOk) return true;
    // Cancel: the report of this opening goes, so that every Continue does not leave
    // one more report behind until the nine names of the pair are used up.
    removeDataFile(homeDirectory, reportName);
    return false;
}

}  // namespace korvelin
