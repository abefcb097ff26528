// korvelin-cli plan: computes the flight plan of the working route and writes its report,
// as the map's Continue and the altitude and wind entry do, without a window; with
// --navlog, and as korvelin-cli navlog, it also writes the navigation log.
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <iostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/output_check.h"
#include "cli/plan_command.h"
#include "cli/option_texts.h"
#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"
#include "flight/plan_sequence.h"
#include "flight/plan_warnings.h"
#include "flight/report.h"
#include "forecast/forecast_fill.h"
#include "map/map_route.h"
#include "navlog/navlog_pages.h"
#include "ui/cairo/cairo_output.h"
#include "storage/aircraft_file.h"
#include "storage/data_paths.h"
#include "storage/io_error.h"
#include "storage/navaid_snapshot.h"
#include "storage/output_file.h"
#include "storage/safe_write.h"
#include "storage/setup_file.h"
#include "codepage/windows1252.h"

namespace korvelin::cli {

namespace {

// The help text registered for plan. Its exit statuses and warnings match runPlanCommand: warnings
// go to standard error and leave the status at 0.
constexpr const char* kHelp =
    "Usage: korvelin-cli plan [--home DIR] --aircraft N [--vfr] [--altitude FT]\n"
    "                         [--altitudes A2,A3,...] [--winds D/S,D/S,...]\n"
    "                         [--departure-wind D/S] [--destination-wind D/S]\n"
    "                         (--pattern | --descent-altitude FT) [--out FILE]\n"
    "                         [--forecast FILE] [--winds-true]\n"
    "                         [--navlog FILE.pdf [--page P] [--reserve MIN] [--night]\n"
    "                          [--date TEXT]]\n"
    "\n"
    "Computes the flight plan of the working route ROUTE.DAT and writes its report\n"
    "(e.g. ABC2XYZ1.TXT, the first free number) in DIR, then prints its full path.\n"
    "With --out the report goes to FILE instead, or with --out - to standard output.\n"
    "It starts from a fresh program state: no altitude or wind entered before.\n"
    "\n"
    "Options:\n"
    "  --home DIR               directory of the data files (navaid files, Aircraft.dat,\n"
    "                           setup.dat, ROUTE.DAT); default: the data directory\n"
    "  --aircraft N             record number of the aircraft in Aircraft.dat, from 0\n"
    "  --vfr                    VFR rules: a leg flying against the first leg's\n"
    "                           hemisphere flies 1000 ft higher\n"
    "  --altitude FT            cruise altitude of leg 1 (up to 5 characters)\n"
    "  --altitudes A2,A3,...    cruise altitudes of legs 2, 3, ... (up to 5 characters\n"
    "                           each); a leg without one flies at the leg before it\n"
    "  --winds D/S,D/S,...      winds aloft of legs 1, 2, ... up to the leg count + 1,\n"
    "                           each from-direction/speed (3 and 2 characters); missing\n"
    "                           ones are calm\n"
    "  --departure-wind D/S     surface wind at the departure (recorded only)\n"
    "  --destination-wind D/S   surface wind at the destination; the last leg\n"
    "                           flies toward it\n"
    "  --pattern                descend to pattern altitude, 800 ft above the destination\n"
    "  --descent-altitude FT    or descend to this altitude, feet MSL (up to 4 characters)\n"
    "  --out FILE               write the report to FILE (an existing file is replaced)\n"
    "                           and print FILE, instead of taking the next free name;\n"
    "                           --out - writes it to standard output (as the report\n"
    "                           file's bytes, or as readable text on a terminal)\n"
    "  --forecast FILE          a winds and temperatures aloft bulletin (FB/FD text): the\n"
    "                           winds of the legs that --winds leaves empty or does not\n"
    "                           reach come from it, at each leg's planned altitude,\n"
    "                           turned magnetic ('korvelin-cli winds' shows them); its\n"
    "                           temperatures set every leg's true airspeed (climb,\n"
    "                           cruise, descent) instead of the standard atmosphere's\n"
    "  --winds-true             the --winds directions are true: each is turned magnetic\n"
    "                           with its leg's variation\n"
    "  --navlog FILE.pdf        also write the navigation log (see korvelin-cli navlog\n"
    "                           --help for --page, --reserve, --night and --date)\n"
    "  --help                   this text\n"
    "\n"
    "Winds: D/S is the direction the wind blows from, whole degrees 0 to 360, and its\n"
    "speed in the aircraft's unit (knots or MPH), digits only, e.g. 270/15. As in the\n"
    "program's dialogs, the directions are combined with the legs' magnetic courses, so\n"
    "give magnetic directions (a forecast's true direction becomes magnetic by\n"
    "subtracting an easterly variation and adding a westerly one: 270 true with a\n"
    "variation of 10E is 260, with 10W it is 280), or true ones with --winds-true.\n"
    "\n"
    "Altitudes are whole feet, digits only (4500, not 4,500); an empty one is not\n"
    "entered. An MPH aircraft's airspeeds and winds are turned into knots for the\n"
    "computation; its report shows them in MPH. A cruise altitude is needed, by\n"
    "--altitude or --altitudes.\n"
    "\n"
    "Warnings: a leg less than 1000 ft above its ends, a descent target below the\n"
    "destination or above the last leg, a leg off the VFR altitudes of its direction\n"
    "(with --vfr), a route longer than the fuel: each is one line on standard error\n"
    "before the plan is computed as entered; they do not change the exit status.\n"
    "\n"
    "Exit status: 0 report written, 1 data error (nothing written), 2 bad arguments.\n";

// "D/S": from-direction (0 to 360) and speed, digits only and as wide as the edit boxes
// (3 and 2 characters); an empty list item is a calm wind.
WindRow windText(const std::string& option, const std::string& text) {
    // An empty list item, such as the middle of "270/15,,090/10", yields a default WindRow, which
    // is a calm wind.
    if (text.empty()) return {};
    const std::size_t slash = text.find('/');
    // Only the first slash splits the text. "270/15/3" fails because "15/3" is not all digits, and
    // "/15" fails because an empty direction is not digits.
    if (slash == std::string::npos || !allDigits(text.substr(0, slash)) || !allDigits(text.substr(slash + 1)))
        throw UsageError("option " + option + ": wind '" + text +
                         "' is not from-direction/speed in digits, e.g. 270/15");
    // Digits are checked before widths, so "abc/15" gets the format message rather than a length
    // one.
    const WindRow wind{editText(option, text.substr(0, slash), kWindFromChars),
                       editText(option, text.substr(slash + 1), kWindSpeedChars)};
    // stoi cannot overflow here because the text is only digits within the edit width. 360 passes
    // and 361 is refused; speed gets no range check beyond its width.
    if (std::stoi(wind.from) > 360)
        throw UsageError("option " + option + ": wind direction " + wind.from + " is outside 0 to 360");
    return wind;
}

// Filled only by navlogRequest. reserveMin is already resolved from --night and --reserve, and
// date is already converted to Windows-1252.
struct NavlogRequest {
    std::string out;
    NavlogPage page = NavlogPage::Letter;
    int reserveMin = 30;
    std::string date;
};

// Holds only what the command line says, checked for syntax and range. Leg counts are checked
// later in entriesFor, once the route is known. The optionals tell "not given" apart from "given":
// --altitudes "" still gives one empty item.
struct PlanOptions {
    std::optional<NavlogRequest> navlog;
    std::string home;
    long aircraft = 0;
    AltitudeWindSelection selection;
    std::optional<std::vector<std::string>> legAltitudes;  // legs 2, 3, ...
    std::optional<std::vector<WindRow>> legWinds;          // legs 1, 2, ...
    std::optional<std::string> forecast;                   // the bulletin's file
    bool windsTrue = false;
    std::optional<std::string> out;                        // --out FILE, "-" standard output
};

// A limit on the --date text, counted in UTF-8 characters before conversion.
constexpr std::size_t kDateChars = 30;

// The navigation log's options: for navlog always (its --out), for plan with --navlog.
std::optional<NavlogRequest> navlogRequest(const Arguments& arguments, PlanOutput output) {
    // The option that names the PDF: --out for navlog, --navlog for plan.
    const char* outOption = output == PlanOutput::Navlog ? "--out" : "--navlog";
    if (!arguments.has(outOption)) {
        // Log-only options without a log are refused rather than silently ignored.
        for (const char* option : {"--page", "--reserve", "--night", "--date"})
            if (arguments.has(option)) throw UsageError(std::string("option ") + option + " needs --navlog FILE.pdf");
        return std::nullopt;
    }
    NavlogRequest request;
    request.out = arguments.required(outOption);
    if (const auto page = arguments.value("--page")) {
        const std::optional<NavlogPage> named = navlogPageFromName(*page);
        if (!named) throw UsageError("option --page wants letter, a4 or kneeboard, not '" + *page + "'");
        request.page = *named;
    }
    // --night only changes the default reserve. An explicit --reserve wins, e.g. --night --reserve
    // 60 gives 60.
    request.reserveMin = arguments.has("--night") ? 45 : 30;
    if (arguments.has("--reserve")) request.reserveMin = static_cast<int>(arguments.integer("--reserve", 0, 600));
    // The command line's text is UTF-8; the log's, like every record's, Windows-1252.
    const std::string date = arguments.value("--date").value_or(navlogToday());
    // The length is measured on the UTF-8 text, so a non-ASCII letter counts once even though its
    // byte count differs.
    if (utf8Length(date) > kDateChars)
        throw UsageError("option --date: '" + date + "' is longer than " + std::to_string(kDateChars) +
                         " characters");
    request.date = utf8ToWindows1252(date);
    return request;
}

// For navlog, the conditional lists --out a second time instead of --navlog, so navlog does not
// accept --navlog.
PlanOptions parsePlanOptions(const std::vector<std::string>& args, PlanOutput output) {
    // navlog's --out is the log; plan's is the report, and --navlog names the log.
    const Arguments arguments(args,
                              {"--home", "--aircraft", "--altitude", "--altitudes", "--winds",
                               "--departure-wind", "--destination-wind", "--descent-altitude", "--out",
                               "--forecast", output == PlanOutput::Navlog ? "--out" : "--navlog", "--page",
                               "--reserve", "--date"},
                              {"--vfr", "--pattern", "--winds-true", "--night"}, {"--out", "--navlog"});
    if (!arguments.positional().empty())
        throw UsageError("unexpected argument '" + arguments.positional()[0] + "'");
    // Called only for its check. Without it, navlog with no --out would fall into navlogRequest's
    // "no log" branch.
    if (output == PlanOutput::Navlog) arguments.required("--out");
    PlanOptions options;
    options.navlog = navlogRequest(arguments, output);
    options.home = dataHome(arguments);
    // The range 0 to 32767 keeps the later cast to int16_t exact.
    options.aircraft = arguments.integer("--aircraft", 0, 32767);
    // For navlog, --out is the log's file, so options.out stays empty there.
    if (output == PlanOutput::Report) options.out = arguments.value("--out");

    AltitudeWindSelection& selection = options.selection;
    selection.vfrRules = arguments.has("--vfr");
    selection.patternAltitude = arguments.has("--pattern");
    const auto descent = arguments.value("--descent-altitude");
    // Exactly one descent choice is allowed. Neither (false == false) and both (true == true) are
    // refused alike.
    if (selection.patternAltitude == descent.has_value())
        throw UsageError("give either --pattern or --descent-altitude FT");
    if (descent) selection.descentAltitude = altitudeText("--descent-altitude", *descent, kDescentAltitudeChars);
    if (const auto altitude = arguments.value("--altitude"))
        selection.cruiseAltitude = altitudeText("--altitude", *altitude, kCruiseAltitudeChars);
    if (const auto wind = arguments.value("--departure-wind")) {
        const WindRow row = windText("--departure-wind", *wind);
        selection.departureWindFrom = row.from;
        selection.departureWindSpeed = row.speed;
    }
    if (const auto wind = arguments.value("--destination-wind")) {
        const WindRow row = windText("--destination-wind", *wind);
        selection.destinationWindFrom = row.from;
        selection.destinationWindSpeed = row.speed;
    }
    // "5500,,6500" gives three items, and the empty middle one means leg 3 has no altitude
    // entered.
    if (const auto list = arguments.value("--altitudes")) {
        options.legAltitudes.emplace();
        for (const std::string& item : splitList(*list))
            options.legAltitudes->push_back(altitudeText("--altitudes", item, kLegAltitudeChars));
    }
    if (const auto list = arguments.value("--winds")) {
        options.legWinds.emplace();
        for (const std::string& item : splitList(*list))
            options.legWinds->push_back(windText("--winds", item));
    }
    options.forecast = arguments.value("--forecast");
    options.windsTrue = arguments.has("--winds-true");
    // --winds-true only changes how --winds directions are read, so it needs --winds.
    if (options.windsTrue && !options.legWinds) throw UsageError("option --winds-true: give the winds with --winds");
    return options;
}

// The aircraft must be one of Aircraft.dat's records.
void checkAircraftIndex(const std::string& home, long index) {
    // An empty Aircraft.dat is a data error (exit 1), while an index past the end is a usage
    // error.
    const std::size_t count = AircraftFile(home).count();
    if (count == 0) throw FlightPlanError("the aircraft file Aircraft.dat in " + home + " holds no aircraft");
    // The index is non-negative because of the parse range, so the cast cannot wrap. For example,
    // 3 records and --aircraft 3 give "(0 to 2), not 3".
    if (static_cast<std::size_t>(index) >= count)
        throw UsageError("option --aircraft: Aircraft.dat holds " + std::to_string(count) +
                         " aircraft (0 to " + std::to_string(static_cast<long>(count) - 1) + "), not " +
                         std::to_string(index));
}

// The per-leg entries of the options, checked against the route's leg count.
AltitudeWindEntries entriesFor(const PlanOptions& options, int legCount) {
    AltitudeWindEntries entries;
    entries.selection = options.selection;
    if (options.legAltitudes) entries.legAltitudes = legAltitudeRows(*options.legAltitudes, legCount);
    if (options.legWinds) {
        // Up to legCount + 1 winds are accepted, e.g. 4 legs allow 5.
        if (static_cast<int>(options.legWinds->size()) > legCount + 1)
            throw UsageError("option --winds: the route has " + std::to_string(legCount) + " legs, so at most " +
                             std::to_string(legCount + 1) + " winds");
        entries.legWinds = options.legWinds;
    }
    // Nothing typed for the altitude would fly every leg at 0 ft: asked for instead.
    FlightPlan stored;
    // The entries are stored in a throwaway plan only to ask hasCruiseAltitude. The real plan
    // receives them through the entry callback inside computePlanReport.
    storeAltitudeWindEntries(stored, legCount, entries);
    if (!hasCruiseAltitude(stored))
        throw UsageError("give a cruise altitude with --altitude FT (or --altitudes): without one every leg "
                         "would be flown at 0 ft");
    return entries;
}

// After the entries are stored: --winds given true turned magnetic with each leg's
// variation, then the forecast's winds for the legs --winds leaves empty or does not reach,
// and its temperatures for every leg. Returns the forecast's summary line when one was used.
std::string applyWindOptions(const PlanOptions& options, const std::optional<Bulletin>& bulletin,
                             const NavaidSnapshot& navaids, const AircraftRecord& aircraft, FlightPlan& plan,
                             const FlightRoute& route) {
    // given(leg) takes a 1-based leg number. It is true only when --winds holds a non-empty
    // direction at that position.
    const auto given = [&options](int leg) {
        const std::size_t i = static_cast<std::size_t>(leg - 1);
        return options.legWinds && i < options.legWinds->size() && !(*options.legWinds)[i].from.empty();
    };
    if (options.windsTrue) {
        const std::vector<LegPoint> points = legPoints(plannedLegs(plan, route));
        // Only legs whose wind was given are turned, and a zero-speed wind is left as entered. The
        // loop stops at the shorter of the legs and the entries.
        for (std::size_t i = 0; i < points.size() && i < plan.legEntries.size(); ++i) {
            EnteredWind& wind = plan.legEntries[i].wind;
            if (given(static_cast<int>(i + 1)) && wind.speed != 0)
                wind.fromDeg = static_cast<std::int16_t>(magneticFromDeg(wind.fromDeg, points[i]));
        }
    }
    // Without a bulletin, the winds source passed to the log is empty.
    if (!bulletin) return {};
    const PlacedForecast placed = placeStations(*bulletin, navaids);
    const RouteForecast forecast = forecastForRoute(plan, route, placed);
    // The forecast fills only the legs where given is false. knotsPerSpeedUnit scales its winds to
    // the aircraft's speed unit.
    const ForecastFill fill =
        fillForecastWinds(plan, forecast, knotsPerSpeedUnit(aircraft), [&given](int leg) { return !given(leg); });
    // Temperatures come from the forecast for every leg, whether or not its wind was given.
    plan.forecastTemperatures = legTemperatures(placed, forecast.points);
    for (const std::string& line : forecastWarnings(placed, fill, legNames(route)))
        std::cerr << "korvelin-cli plan: " << terminalText(windows1252ToUtf8(line)) << "\n";
    return "forecast, " + forecastSummary(*bulletin, fill);
}

// The bulletin of --forecast, or a message and nothing.
std::optional<Bulletin> readForecast(const std::string& file) {
    // Only BulletinError and ExchangeError become a message and nullopt; runPlanCommand turns that
    // into exit 1. Any other exception propagates.
    try {
        return readBulletin(readExchangeFile(file, kBulletinFileKind));
    } catch (const BulletinError& e) {
        std::cerr << "korvelin-cli plan: " << terminalText(file) << ": " << terminalText(e.what()) << "\n";
    } catch (const ExchangeError& e) {
        std::cerr << "korvelin-cli plan: " << terminalText(e.what()) << "\n";
    }
    return std::nullopt;
}

// A data file that is not there, said with the directory that was searched.
std::string missingFileMessage(const IoError& error) {
    const std::string& path = error.path();
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the directory is empty and the
    // name is the whole path. For example, "/d/route.dat" becomes "the working route route.dat is
    // missing in /d/" followed by the hint.
    const std::size_t slash = path.rfind('/');
    const std::string directory = path.substr(0, slash + 1);
    const std::string name = path.substr(slash + 1);
    std::string upper = name;
    // The name is compared in upper case, so any letter case matches, while the message keeps the
    // name as it was found.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string what = name;
    if (upper == "AIRCRAFT.DAT")
        what = "the aircraft file " + name;
    else if (upper == "ROUTE.DAT")
        what = "the working route " + name;
    else if (upper.ends_with(".IDX"))
        what = "the navaid file " + name;
    return what + " is missing in " + shortenedPath(directory) + homeHint();
}

// The report on standard output ("--out -"): the report file's bytes, or on a terminal
// readable text (UTF-8, line feeds, escaped bytes).
int writeReportToStandardOutput(const std::string& report) {
    // The conversion happens only for a terminal; a pipe or a file receives the report's bytes
    // unchanged.
    if (::isatty(STDOUT_FILENO)) {
        std::string text = windows1252ToUtf8(report);
        // Removing '\r' turns CRLF line ends into plain line feeds.
        std::erase(text, '\r');
        std::cout << terminalText(text);
    } else {
        std::cout.write(report.data(), static_cast<std::streamsize>(report.size()));
    }
    std::cout << std::flush;
    // The stream's state after the flush decides the status, so a failed write to a closed pipe
    // returns 1.
    if (std::cout) return 0;
    std::cerr << "korvelin-cli plan: the report could not be written to standard output\n";
    return 1;
}

// The navigation log of the computed plan as PDF bytes; the map's points (candidates
// too) are read with the same database.
std::string navlogBytes(const NavlogRequest& request, const PlanOptions& options,
                        const NavaidSnapshot& navaids, const FlightRoute& route,
                        const AircraftRecord& aircraft, const FlightPlan& plan,
                        const std::string& windsSource) {
    // The map is loaded from the same navaid snapshot the plan used.
    const MapRoute map = loadMapRoute(navaids, route.records);
    const Navlog log = makeNavlog(plan, route, aircraft, readSetupOrDefault(options.home),
                                  {request.date, request.reserveMin, windsSource});
    return navlogPdf(log, map, request.page);
}

// The files the command writes, with the options that name them.
std::vector<NamedFile> plannedOutputs(const PlanOptions& options, PlanOutput output) {
    // Standard output ("-") is left out, as checkOutputFiles expects. The log comes first when
    // both are present.
    std::vector<NamedFile> outputs;
    if (options.navlog)
        outputs.push_back({output == PlanOutput::Navlog ? "--out" : "--navlog", options.navlog->out});
    if (options.out && *options.out != "-") outputs.push_back({"--out", *options.out});
    return outputs;
}

}  // namespace

// Parsing errors propagate as UsageError. Otherwise the order is: check the outputs, read the
// forecast, validate the data, compute, stage the log, then put the report and log in place
// together. The result is 0 on success, or 1 after a message.
int runPlanCommand(const std::vector<std::string>& args, PlanOutput output) {
    const PlanOptions options = parsePlanOptions(args, output);
    std::vector<NamedFile> inputs;
    if (options.forecast) inputs.push_back({"--forecast", *options.forecast});
    // This runs before anything is read, so an output that names a data file, an input or another
    // output stops the command at once.
    checkOutputFiles(options.home, plannedOutputs(options, output), inputs);
    const std::string command = output == PlanOutput::Navlog ? "korvelin-cli navlog: " : "korvelin-cli plan: ";
    std::optional<Bulletin> bulletin;
    // The forecast is assigned inside the condition. A bulletin that cannot be read exits 1 before
    // any data file is opened.
    if (options.forecast && !(bulletin = readForecast(*options.forecast))) return 1;
    std::string report;  // the report for --out
    // The log and the report are written both or neither: the log waits as a temporary
    // until the report is in place (a temporary not renamed is removed on return).
    SafeFileWriter files;
    try {
        std::error_code error;
        if (!std::filesystem::is_directory(options.home, error)) {
            // The code treats home's last character as a separator and drops it, so exists tests
            // the directory path itself, e.g. "/x/data/" becomes "/x/data".
            const bool exists = std::filesystem::exists(options.home.substr(0, options.home.size() - 1), error);
            std::cerr << command << "the data directory " << terminalText(shortenedPath(options.home))
                      << (exists ? " is not a directory" : " does not exist") << homeHint() << "\n";
            return 1;
        }
        // The aircraft index is checked before setup.dat and the route are used. An error here is
        // thrown, not printed.
        checkAircraftIndex(options.home, options.aircraft);
        // A damaged setup.dat only warns; the defaults are used in its place.
        if (setupDamaged(options.home))
            std::cerr << command << "setup.dat in " << options.home
                      << " is damaged (shorter than one record); the defaults are used\n";
        AircraftState aircraft;
        aircraft.selectedIndex = static_cast<std::int16_t>(options.aircraft);
        FlightPlan plan;  // a fresh program state: nothing entered before
        // The callback gets the route's leg count during computation. A UsageError thrown from
        // entriesFor passes out of this try, which catches only FlightPlanError and IoError.
        const AltitudeWindEntry entry = [&options](int legCount) { return entriesFor(options, legCount); };
        std::string windsSource;
        const NavaidSnapshot navaids = NavaidSnapshot::load(options.home);
        // Runs after the entries are stored and before the computation. It sets windsSource,
        // captured by reference, for the navlog. Its warnings never stop the plan.
        const BeforeComputation before = [&](FlightPlan& entered, const FlightRoute& route) {
            windsSource = applyWindOptions(options, bulletin, navaids, aircraft.current, entered, route);
            for (const std::string& warning :
                 planWarnings(entered, route, aircraft.current, readSetupOrDefault(options.home)))
                std::cerr << command << "warning: " << terminalText(warning) << "\n";
        };
        PlanReport planned = computePlanReport(options.home, navaids, aircraft, plan, entry, before);
        // The outputs are checked again just before anything is staged. A refusal here returns 1
        // with nothing written.
        for (const NamedFile& file : plannedOutputs(options, output))
            if (const std::optional<std::string> refusal = outputFileRefusal(file.path, options.home)) {
                std::cerr << command << terminalText(*refusal) << "; nothing was written\n";
                return 1;
            }
        if (options.navlog) {
            try {
                const std::string bytes = navlogBytes(*options.navlog, options, navaids, planned.route,
                                                      aircraft.current, plan, windsSource);
                // The log is only staged here and is not put in place until commit.
                files.stage(options.navlog->out, bytes.data(), bytes.size());
            } catch (const ui::cairo::CairoError& e) {
                std::cerr << command << "cannot make " << terminalText(options.navlog->out) << ": " << e.what() << "\n";
                return 1;
            } catch (const IoError& e) {
                std::cerr << command << "cannot write the navigation log: " << terminalText(e.what()) << "\n";
                return 1;
            }
        }
        // For navlog, options.navlog is always set because --out was required. Only the log is
        // committed, and a failed print of its path gives exit 1.
        if (output == PlanOutput::Navlog) {
            files.commit();
            std::cout << terminalText(options.navlog->out) << "\n" << std::flush;
            return std::cout ? 0 : 1;
        }
        // The report for --out is kept in memory and written after the try block.
        if (options.out) {
            report = std::move(planned.text);
        } else {
            // The report is written under the next free name in home. If the log cannot then be
            // committed, the report file is removed, so neither is kept.
            const std::string name = writeFlightPlanReport(options.home, planned.route, planned.text);
            try {
                files.commit();
            } catch (const IoError& e) {
                ::unlink((options.home + name).c_str());
                std::cerr << command << "cannot write the navigation log: " << terminalText(e.what())
                          << "; the report was not kept\n";
                return 1;
            }
            // The whole path, so the report is found whichever directory the rule chose.
            std::error_code absoluteError;
            // If absolute fails, the path as home plus name is printed instead.
            const std::filesystem::path written = std::filesystem::absolute(options.home + name, absoluteError);
            std::cout << terminalText(absoluteError ? options.home + name : written.lexically_normal().string())
                      << "\n";
            if (options.navlog) std::cout << terminalText(options.navlog->out) << "\n";
            std::cout << std::flush;
            // The files are in place at this point, so the message says the report was written
            // even though the status is 1.
            if (!std::cout) {
                std::cerr << command << "the report " << terminalText(name)
                          << " was written, but its name could not be printed\n";
                return 1;
            }
            return 0;
        }
    } catch (const FlightPlanError& e) {
        std::string text = e.what();  // its paragraphs ("\n\n" between them) on one line
        // "a\n\nb" becomes "a b", so a multi-paragraph error prints on one line.
        for (std::size_t at; (at = text.find("\n\n")) != std::string::npos;) text.replace(at, 2, " ");
        std::cerr << command << terminalText(text) << "\n";
        return 1;
    } catch (const IoError& e) {
        // Only "file not found", or "path not found" with an empty cause, becomes the missing-file
        // message. Every other IoError is rethrown.
        if (e.code() != ioerr::kFileNotFound && (e.code() != ioerr::kPathNotFound || !e.cause().empty())) throw;
        std::cerr << command << terminalText(missingFileMessage(e)) << "\n";
        return 1;
    }
    // Reached only with --out. For "-", the log is committed only if the report reached standard
    // output.
    if (*options.out == "-") {
        const int status = writeReportToStandardOutput(report);
        if (status == 0) files.commit();
        return status;
    }
    // The report replaced whole, together with the log.
    files.stage(*options.out, report.data(), report.size());
    // The report and the log are put in place in one commit.
    files.commit();
    std::cout << terminalText(*options.out) << "\n";
    if (options.navlog) std::cout << terminalText(options.navlog->out) << "\n";
    return 0;
}

namespace {

// Runs the same path as navlog but with PlanOutput::Report, so --out means the report and --navlog
// the log.
int runPlan(const std::vector<std::string>& args) {
    return runPlanCommand(args, PlanOutput::Report);
}

// A namespace-scope registration built during static initialization, like navlog's, with plan's
// name, summary, runner and help.
const CommandRegistration kPlan{
    {"plan", "compute the flight plan of ROUTE.DAT and write its report", runPlan, kHelp}};

}  // namespace

}  // namespace korvelin::cli
