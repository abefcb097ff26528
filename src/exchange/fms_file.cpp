#include "exchange/fms_file.h"

#include <cmath>
#include <cstdio>

#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"

namespace korvelin {

namespace {

// Airports are written as type 1, NDBs as 2, VORs as 3, and user points as 28.
int fmsType(ExchangeKind kind) {
    switch (kind) {
        case ExchangeKind::Airport:
            return 1;
        case ExchangeKind::Ndb:
            return 2;
        case ExchangeKind::Vor:
            return 3;
        case ExchangeKind::User:
            break;
    }
    return 28;
}

// The fields of a line, split at blanks and tabs.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> found;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) found.push_back(line.substr(start, i - start));
    }
    return found;
}

// The file's lines, each with its number from 1.
class Lines {
public:
    // A UTF-8 byte-order mark is skipped so it does not become part of the first line.
    explicit Lines(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
    }
    bool next(std::string_view& line) {
        // pos_ passes the size only after the last line. A text ending in '\n' therefore gives a
        // final empty line, and an empty text gives one empty line.
        if (pos_ > text_.size()) return false;
        const std::size_t end = std::min(text_.find('\n', pos_), text_.size());
        line = text_.substr(pos_, end - pos_);
        // Steps past the '\n'. After the last line, end equals the size, so pos_ becomes size+1
        // and the next call returns false.
        pos_ = end + 1;
        ++number_;
        return true;
    }
    int number() const { return number_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

}  // namespace

std::string airacCycle(std::chrono::year_month_day date) {
    using namespace std::chrono;
    // Cycle 2001 began on 2 January 2020.
    const sys_days first = sys_days{year{2020} / January / 2};
    const long elapsed = (sys_days{date} - first).count();
    // Rounds toward earlier cycles, so dates before the start count backwards: an elapsed count of
    // -1 gives cycle -1, beginning 28 days before.
    const long cycles = elapsed >= 0 ? elapsed / 28 : -((-elapsed + 27) / 28);
    const sys_days begins = first + days{28 * cycles};
    const year_month_day begun{begins};
    // The day of the year counts from 0, and the cycle's number within its year is that day
    // divided by 28, plus one. A cycle beginning 30 January 2020 is day 29, giving 29/28+1 = 2, so
    // "2002".
    const long dayOfYear = (begins - sys_days{begun.year() / January / 1}).count();
    char text[32];
    // The year prints as its last two digits, the cycle's number as two digits.
    std::snprintf(text, sizeof text, "%02d%02ld", static_cast<int>(begun.year()) % 100, dayOfYear / 28 + 1);
    return text;
}

std::string writeFms(const ExchangeRoute& route, const std::string& cycle) {
    const ExchangePoint& departure = route.departure();
    const ExchangePoint& destination = route.destination();
    const bool airportDeparture = departure.kind == ExchangeKind::Airport;
    const bool airportDestination = destination.kind == ExchangeKind::Airport;
    // The header begins with "I" and "1100 Version", which readFms accepts.
    std::string text = "I\n1100 Version\nCYCLE " + cycle + "\n";
    // An airport end is written as ADEP or ADES, any other kind as DEP or DES, with the same
    // identifier as its point line.
    text += (airportDeparture ? "ADEP " : "DEP ") + departure.ident + "\n";
    text += (airportDestination ? "ADES " : "DES ") + destination.ident + "\n";
    text += "NUMENR " + std::to_string(route.points.size()) + "\n";
    for (std::size_t k = 0; k < route.points.size(); ++k) {
        const ExchangePoint& point = route.points[k];
        const char* via = "DRCT";
        if (k == 0 && airportDeparture) via = "ADEP";
        // The via field names ADEP or ADES only for an airport at that end; every other point is
        // direct.
        if (k + 1 == route.points.size() && airportDestination) via = "ADES";
        // Altitude is written in whole feet, and latitude and east-positive longitude with six
        // decimals; a VOR between the ends at a cruise of 8500 starts "3 OAK DRCT 8500".
        text += std::to_string(fmsType(point.kind)) + " " + point.ident + " " + via + " " +
                std::to_string(point.altitudeFt) + " " + fixedText(point.position.latitudeDeg, 6) + " " +
                fixedText(longitudeEastDeg(point.position), 6) + "\n";
    }
    return text;
}

namespace {

// Compared as text, so "1" is an airport, but "01" or "1.0" read as Any.
PointKind kindOfFmsType(std::string_view type) {
    if (type == "1") return PointKind::Airport;
    if (type == "2") return PointKind::Ndb;
    if (type == "3") return PointKind::Vor;
    return PointKind::Any;  // 11 a fix, 28 a latitude/longitude point
}

// Reads the point lines that follow the header: `withVia` for version 1100 (type,
// identifier, via, altitude, latitude, longitude), else version 3 (no via). Blank lines
// are passed over; version 3's closing line "0 ---- 0 0.000000 0.000000" ends nothing
// and is left out.
std::vector<FilePoint> pointLines(Lines& lines, const std::string& fileName, bool withVia) {
    std::vector<FilePoint> points;
    std::string_view line;
    const std::size_t fieldCount = withVia ? 6 : 5;
    const std::size_t altitudeAt = withVia ? 3 : 2;
    while (lines.next(line)) {
        const std::vector<std::string_view> words = fields(line);
        // Blank lines are skipped, but Lines still counts them, so later line numbers stay right.
        if (words.empty()) continue;
        const int at = lines.number();
        // In version 3, any line whose type field is "0" is dropped, not only the closing line.
        if (!withVia && words[0] == "0") continue;
        if (words.size() != fieldCount)
            throw fileError(fileName, at,
                            withVia ? "a point needs six fields (type, identifier, via, altitude, latitude, longitude)"
                                    : "a point needs five fields (type, identifier, altitude, latitude, longitude)");
        const auto number = [&](std::string_view word, const char* what) {
            const std::optional<double> value = parseDecimal(word);
            if (!value) throw fileError(fileName, at, std::string(what) + " '" + std::string(word) + "' is not a number");
            return *value;
        };
        // The type and altitude are only checked to be numbers; the altitude's value is not kept.
        number(words[0], "the type");
        number(words[altitudeAt], "the altitude");
        FilePoint point;
        point.name = std::string(words[1]);
        point.kind = kindOfFmsType(words[0]);
        const double latitude = number(words[fieldCount - 2], "the latitude");
        const double longitudeEast = number(words[fieldCount - 1], "the longitude");
        point.line = at;
        // The range checks apply to the file's own values, with longitude still east-positive
        // before conversion.
        if (latitude < -90.0 || latitude > 90.0)
            throw fileError(fileName, at,
                            "the latitude " + std::string(words[fieldCount - 2]) + " is outside -90..90");
        if (longitudeEast < -180.0 || longitudeEast > 180.0)
            throw fileError(fileName, at,
                            "the longitude " + std::string(words[fieldCount - 1]) + " is outside -180..180");
        point.position = positionFromEastLongitude(latitude, longitudeEast);
        // The check comes before the push, so a file may hold exactly kMaxFilePoints points; one
        // more fails.
        if (points.size() == kMaxFilePoints)
            throw fileError(fileName, at, "holds more than " + std::to_string(kMaxFilePoints) +
                                              " points; a route holds at most " + std::to_string(kMaxFilePoints));
        points.push_back(std::move(point));
    }
    return points;
}

// A count of points at words[at], alone at the end of its line; `what` is the error.
long countOf(const std::vector<std::string_view>& words, std::size_t at, const std::string& fileName, int line,
             const std::string& what) {
    const std::optional<double> n = words.size() == at + 1 ? parseDecimal(words[at]) : std::nullopt;
    // Accepts whole non-negative numbers up to 1e9: "5." and "+5" pass, while "5.5", "-1" or an
    // extra field after the count fail.
    if (!n || *n < 0 || *n != std::floor(*n) || *n > 1e9) throw fileError(fileName, line, what);
    return static_cast<long>(*n);
}

}  // namespace

RouteFile readFms(std::string_view text, const std::string& fileName) {
    Lines lines(text);
    std::string_view line;
    if (!lines.next(line) || (trimmed(line) != "I" && trimmed(line) != "A"))
        throw fileError(fileName, 1, "is not an X-Plane flight plan: its first line is not I or A");
    if (!lines.next(line)) throw fileError(fileName, 2, "ends before its version line");
    const std::vector<std::string_view> version = fields(line);
    // The version word is accepted only in these three spellings.
    if (version.size() != 2 || (version[1] != "Version" && version[1] != "version" && version[1] != "VERSION"))
        throw fileError(fileName, 2, "is not an X-Plane flight plan: line 2 is not \"1100 Version\" or \"3 version\"");
    if (version[0] != "1100" && version[0] != "3")
        throw fileError(fileName, 2,
                        "is an X-Plane flight plan of version " + std::string(version[0]) +
                            "; versions 1100 and 3 are read");

    RouteFile file;
    long announced = 0;  // the points the header says follow
    int countLine = 0;
    if (version[0] == "3") {
        // Version 3: a line "1", then the number of points less one.
        if (!lines.next(line)) throw fileError(fileName, 3, "ends before its third line");
        if (!lines.next(line)) throw fileError(fileName, 4, "ends before the number of its points");
        countLine = lines.number();
        announced = countOf(fields(line), 0, fileName, countLine, "line 4 does not hold the number of points") + 1;
    } else {
        // The header up to NUMENR: departure, destination and procedures, none needed here.
        for (;;) {
            if (!lines.next(line)) throw fileError(fileName, 0, "has no NUMENR line");
            const std::vector<std::string_view> words = fields(line);
            // Lines before NUMENR are skipped whatever they hold.
            if (words.empty() || words[0] != "NUMENR") continue;
            countLine = lines.number();
            announced = countOf(words, 1, fileName, countLine, "NUMENR is not followed by a number of points");
            break;
        }
    }
    file.points = pointLines(lines, fileName, version[0] == "1100");
    // A count that disagrees is noted rather than refused, and the points actually read are kept.
    if (static_cast<long>(file.points.size()) != announced)
        file.notes.push_back(fileName + ":" + std::to_string(countLine) + ": " +
                             (version[0] == "3" ? "announces " : "NUMENR announces ") + std::to_string(announced) +
                             " points but " + std::to_string(file.points.size()) + " follow; the " +
                             std::to_string(file.points.size()) + " were read");
    return file;
}

}  // namespace korvelin
