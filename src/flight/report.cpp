/*
 * Builds the flight plan report as fixed-column text lines ending in CRLF and stores it under a
 * free report name. ReportWriter walks the plan's computed legs against the route. It writes the
 * header and departure airport first, then each leg at the navaid it ends at, and the totals last.
 * A leg ending at an intermediate point gets a waypoint block; the leg ending at the last point
 * gets an airport block. Line pads text with blanks up to the columns given by at().
 * readSetupOrDefault supplies the units when no setup file exists. writeFlightPlanReport creates
 * the file exclusively and removes it again if the write fails.
 */
#include "flight/report.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "flight/geometry.h"
#include "storage/conversions.h"
#include "storage/frequency_slots.h"
#include "storage/io_error.h"
#include "storage/navaid_conversion.h"
#include "storage/route_files.h"
#include "storage/setup_file.h"

namespace korvelin {

namespace {

// Four blanks and 71 dashes make a rule 75 characters wide, the width the title line is padded to.
const std::string kDashes = "    " + std::string(71, '-');

// A column of a report line: blanks are appended up to it; a line already that long
// gets nothing.
struct Column {
    std::size_t n;
};
Column at(std::size_t n) { return {n}; }

// One report line, built left to right.
class Line {
public:
    Line& operator<<(std::string_view text) {
        text_ += text;
        return *this;
    }
    Line& operator<<(long number) { return *this << std::string_view(intToText(number)); }
    Line& operator<<(Column column) {
        // Padding only: text already past the column stays, so the next field just follows it and
        // every later column shifts right.
        if (text_.size() < column.n) text_.append(column.n - text_.size(), ' ');
        return *this;
    }
    std::size_t size() const { return text_.size(); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

std::string typeText(NavaidType type) {
    switch (type) {
        case NavaidType::VorNdbWithAirport: return "VOR/NDB/Airport";
        case NavaidType::Vor: return "VOR Only";
        case NavaidType::Airport: return "Airport Only";
        case NavaidType::Ndb: return "NDB Only";
        case NavaidType::Unknown: break;
    }
    // An unknown type prints nothing after "TYPE: ".
    return "";
}

class ReportWriter {
public:
    ReportWriter(const FlightPlan& plan, const FlightRoute& route, const AircraftRecord& aircraft,
                 const SetupRecord& setup)
        : plan_(plan), route_(route), aircraft_(aircraft), setup_(setup) {}

    // The departure, then each computed leg at the point it ends at, then the totals.
    std::string write() {
        header();
        airport(route_.navaids.front());
        emit(kDashes);
        emit("");
        int totalTime = 0;
        for (const ComputedLeg& leg : plan_.legs) {
            const Navaid& navaid = route_.navaids[leg.points.to];
            // Only the leg ending at the last route point gets the airport block and the
            // destination form; every other leg's end is a waypoint.
            if (leg.points.to + 1 == route_.size()) {
                airport(navaid);
                legLines(leg, /*destinationForm=*/true);
            } else {
                waypoint(navaid, leg);
            }
            // The total time is summed here from the legs' minutes.
            totalTime += leg.timeEnRouteMin;
        }
        totals(totalTime);
        return out_;
    }

private:
    bool scenery() const { return setup_.sceneryFlag != 0; }
    std::string_view speedWord() const { return plan_.reportKnots ? " KTS" : " MPH"; }
    std::string_view speedAtWord() const { return plan_.reportKnots ? " KTS at " : " MPH at "; }

    // Whole NM in the setup's distance unit, to the nearest whole number, with its suffix.
    std::string distanceText(int distanceNm) const {
        const DistanceInUnit inUnit = distanceInUnit(distanceNm, distanceUnitOf(setup_));
        // The plan's own suffix is used when the setup's unit gives none.
        return intToText(roundHalfAway(inUnit.value)) + inUnit.suffix.value_or(plan_.distanceUnitSuffix);
    }

    void emit(std::string_view text) {
        out_ += text;
        // Every line ends in CR LF, the last one included.
        out_ += "\r\n";
    }
    void emit(const Line& line) { emit(line.text()); }

    void header() {
        // The initial climb and the descent are both flown at the takeoff rate.
        const std::string_view rate = aircraft_.takeoffRate.view();
        emit(Line() << "    KORVELIN Flight Plan" << at(75));
        emit(kDashes);
        emit(Line() << "    PILOT: " << setup_.pilotName.view() << at(39)
                    << "| AIRCRAFT: " << aircraft_.nNumber.view() << "  " << aircraft_.type.view());
        emit(Line() << at(39) << "|");
        // ias[0] is shown as the climb airspeed and ias[1] as the cruise airspeed.
        emit(Line() << "    START: " << plan_.departureLine << at(39)
                    << "|   CLIMB: " << aircraft_.ias[0].view() << speedAtWord() << rate << " FPM");
        emit(Line() << "     DEST: " << plan_.destinationLine << at(39)
                    << "|  CRUISE: " << aircraft_.ias[1].view() << speedWord());
        emit(Line() << "  " << at(39) << "| DESCENT: " << aircraft_.descentIas.view() << speedAtWord()
                    << rate << " FPM");
        emit(kDashes);
    }

    // Three slots of a table (runways, ILS) on one line, at columns 4, 26 and 51.
    void threeSlots(const std::string* slots) {
        // Reads slots[0] to slots[2], so the caller must pass a pointer with three strings behind
        // it; the runway and ILS tables are passed from index 0 and from index 3.
        emit(Line() << "    " << slots[0] << at(26) << slots[1] << at(51) << slots[2]);
    }

    void airport(const Navaid& navaid) {
        const auto f = [&navaid](int slot) -> std::string_view { return navaid.frequency(slot); };
        emit(Line() << "    AIRPORT: " << navaid.ident << "  " << navaid.name << ", "
                    << navaid.state << "    "
                    << "ELEV: " << navaid.elevation);
        Line radios;
        radios << "    VOR: " << f(freq::kVor) << "     NDB: " << f(freq::kNdb);
        // The scenery field is shown only when the setup's scenery flag is non-zero.
        if (scenery()) radios << "     SCENERY: " << navaid.scenery;
        emit(radios);
        emit("");
        emit(Line() << at(32) << "RUNWAYS");
        threeSlots(&navaid.runways[0]);
        threeSlots(&navaid.runways[3]);
        emit("");
        emit(Line() << at(30) << "FREQUENCIES");
        frequencies(navaid);
        emit(Line() << at(34) << "ILS");
        threeSlots(&navaid.ils[0]);
        threeSlots(&navaid.ils[3]);
        emit("");
        emit(Line() << at(34) << "COMMENTS");
        emit(Line() << "    " << navaid.comments);
    }

    // The three frequency lines of an airport.
    void frequencies(const Navaid& navaid) {
        const auto f = [&navaid](FrequencyKind kind) { return frequencyText(navaid, kind); };
        emit(Line() << "    ATIS: " << f(FrequencyKind::Atis) << at(40)
                    << "CLEAR: " << f(FrequencyKind::Clearance));
        emit(Line() << "    GRND: " << f(FrequencyKind::Ground) << at(20)
                    << "TOWER: " << f(FrequencyKind::Tower) << at(40)
                    << "UNICOM: " << f(FrequencyKind::Unicom) << at(55) << "FSS: " << f(FrequencyKind::Fss));
        emit(Line() << "    DEPART: " << f(FrequencyKind::Departure) << at(40)
                    << "APPR: " << f(FrequencyKind::Approach));
    }

    void waypoint(const Navaid& navaid, const ComputedLeg& leg) {
        const auto f = [&navaid](int slot) -> std::string_view { return navaid.frequency(slot); };
        emit(Line() << "    WAYPOINT: " << navaid.ident << "  " << navaid.name << ", "
                    << navaid.state << at(40) << "TYPE: " << typeText(navaid.type) << at(63)
                    << "ELEV: " << navaid.elevation);
        Line radios;
        radios << "    ATIS: " << f(freq::kAtis1) << at(20) << "VOR: " << f(freq::kVor) << at(33)
               << "NDB: " << f(freq::kNdb) << at(48);
        if (scenery()) radios << "SCENERY: " << navaid.scenery;
        emit(radios);
        legLines(leg, /*destinationForm=*/false);
        emit("");
        emit(kDashes);
        emit("");
    }

    // The two lines of a leg: altitude, wind, airspeed and time; distance, heading,
    // course, ground speed and fuel, with the leg's own airspeed. The destination's form
    // sets its wind further right.
    void legLines(const ComputedLeg& leg, bool destinationForm) {
        Line first;
        first << "    ALT: " << leg.altitudeFt << " FT.";
        if (destinationForm) {
            // The destination pads twice the gap to column 20: "    ALT: 500 FT." is 16 long, gets
            // 8 blanks and reaches 24; a line already 20 or longer gets nothing.
            if (first.size() < 20) first << std::string(2 * (20 - first.size()), ' ');
        } else {
            first << at(20);
        }
        // The wind and airspeed columns sit three further right in the destination form (36 and 51
        // against 33 and 48).
        first << "WND DIR: " << leg.windShown.fromDeg << at(destinationForm ? 36 : 33) << "WND SPD: "
              << leg.windShown.speed << at(destinationForm ? 51 : 48) << "IAS: " << leg.indicatedAirspeed
              << speedWord() << at(65) << "ETE:  " << reportTimeText(leg.timeEnRouteMin);
        emit(first);
        emit(Line() << "    DIST: " << distanceText(leg.distanceNm) << at(20) << "MAG HD: " << leg.headingMagDeg
                    << at(33) << "Tr. Crse: " << leg.courseTrueDeg << at(48) << "Gnd Spd:" << leg.meanGroundSpeed
                    << speedWord() << at(64) << "Fuel: " << realToText(leg.fuel, 5, 1));
    }

    void totals(int totalTime) {
        // A plan without legs reports a descent from 0 feet.
        const int lastAltitudeFt = plan_.legs.empty() ? 0 : plan_.legs.back().altitudeFt;
        emit(kDashes);
        emit(Line() << "    TOTALS" << at(39) << "| DESCENT: From " << lastAltitudeFt << " feet, start");
        emit(Line() << "    Distance: " << distanceText(plan_.totalDistanceNm) << at(39) << "| descent "
                    << plan_.descentDistanceText << " " << plan_.distanceUnitSuffix << " out, at a "
                    << aircraft_.takeoffRate.view() << " FPM");
        emit(Line() << "    ETE     : " << reportTimeText(totalTime) << at(39)
                    << (plan_.patternAltitude ? "| descent rate for a pattern"
                                              : "| descent rate for an altitude of"));
        Line fuel;
        fuel << "    Fuel    : " << realToText(plan_.totalFuel, 4, 1) << at(39);
        // The pattern form prints a fixed 800 ft AGL; otherwise the stored descent altitude is
        // shown as MSL.
        if (plan_.patternAltitude)
            fuel << "| altitude of 800 feet AGL.";
        else
            fuel << "| " << plan_.descentAltitudeFt << " ft. MSL.";
        emit(fuel);
        emit(kDashes);
    }

    const FlightPlan& plan_;
    const FlightRoute& route_;
    const AircraftRecord& aircraft_;
    const SetupRecord& setup_;
    std::string out_;
};

}  // namespace

SetupRecord readSetupOrDefault(const std::string& directory) {
    if (setupExists(directory)) return readSetup(directory);
    // Without a setup file, every field is as SetupRecord{} leaves it except the distance unit,
    // which is set to nautical miles.
    SetupRecord setup{};
    setup.distanceUnit.set(storedValue(DistanceUnit::NauticalMiles));
    return setup;
}

std::string reportTimeText(int minutes) {
    // Negative times print with a leading minus: -75 gives "-1:15" and 125 gives "2:05", with the
    // minutes always two digits.
    if (minutes < 0) return "-" + reportTimeText(-minutes);
    const int rest = minutes % 60;
    return intToText(minutes / 60) + ":" + (rest < 10 ? "0" : "") + intToText(rest);
}

std::string flightPlanReport(const FlightPlan& plan, const FlightRoute& route, const AircraftRecord& aircraft,
                             const SetupRecord& setup) {
    return ReportWriter(plan, route, aircraft, setup).write();
}

std::string reportName(const std::string& homeDirectory, const FlightRoute& route) {
    const std::string stem = routeStem(route.records);
    const std::optional<std::string> name = nextFreeName(homeDirectory, stem, ".TXT");
    // Having no free name is an error, so an existing report is never reused; the message names
    // the stem with 1 to 9.
    if (!name)
        throw FlightPlanError("No report name is free for " + stem + ": " + stem + "1.TXT to " + stem +
                              "9.TXT all exist.");
    return *name;
}

std::string writeFlightPlanReport(const std::string& homeDirectory, const FlightRoute& route,
                                  const std::string& report) {
    // The name is chosen before the open, so a file created under it in between makes O_EXCL fail
    // with an IoError rather than be replaced.
    const std::string name = reportName(homeDirectory, route);
    const std::string path = homeDirectory + name;
    // O_EXCL: an existing file of the name is never overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) throw ioErrorFromErrno(errno, path, ioerr::kWriteError);
    // A report that cannot be written whole is removed again: nothing is left half written.
    const auto fail = [&](bool opened) {
        // After a failed write the descriptor is still open and is closed before the unlink; after
        // a failed close it is not closed twice.
        if (opened) ::close(fd);
        ::unlink(path.c_str());
        throw IoError(ioerr::kWriteError, path);
    };
    std::size_t written = 0;
    while (written < report.size()) {
        const ssize_t n = ::write(fd, report.data() + written, report.size() - written);
        // A write interrupted by a signal is retried.
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes also counts as a failure, so the loop cannot spin without progress.
        if (n <= 0) fail(true);
        // A short write advances the offset, and the loop writes the rest.
        written += static_cast<std::size_t>(n);
    }
    // A failing close also counts as a failed write and removes the file.
    if (::close(fd) != 0) fail(false);
    return name;
}

}  // namespace korvelin
