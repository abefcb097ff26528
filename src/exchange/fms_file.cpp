#include "exchange/fms_file.h"

#include <cmath>
#include <cstdio>

#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"

namespace korvelin {

namespace {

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
    explicit Lines(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
    }
    bool next(std::string_view& line) {
        if (pos_ > text_.size()) return false;
        const std::size_t end = std::min(text_.find('\n', pos_), text_.size());
        line = text_.substr(pos_, end - pos_);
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
    const long cycles = elapsed >= 0 ? elapsed / 28 : -((-elapsed + 27) / 28);
    const sys_days begins = first + days{28 * cycles};
    const year_month_day begun{begins};
    const long dayOfYear = (begins - sys_days{begun.year() / January / 1}).count();
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02ld", static_cast<int>(begun.year()) % 100, dayOfYear / 28 + 1);
    return text;
}

std::string writeFms(const ExchangeRoute& route, const std::string& cycle) {
    const ExchangePoint& departure = route.departure();
    const ExchangePoint& destination = route.destination();
    const bool airportDeparture = departure.kind == ExchangeKind::Airport;
    const bool airportDestination = destination.kind == ExchangeKind::Airport;
    std::string text = "I\n1100 Version\nCYCLE " + cycle + "\n";
    text += (airportDeparture ? "ADEP " : "DEP ") + departure.ident + "\n";
    text += (airportDestination ? "ADES " : "DES ") + destination.ident + "\n";
    text += "NUMENR " + std::to_string(route.points.size()) + "\n";
    for (std::size_t k = 0; k < route.points.size(); ++k) {
        const ExchangePoint& point = route.points[k];
        const char* via = "DRCT";
        if (k == 0 && airportDeparture) via = "ADEP";
        if (k + 1 == route.points.size() && airportDestination) via = "ADES";
        text += std::to_string(fmsType(point.kind)) + " " + point.ident + " " + via + " " +
                std::to_string(point.altitudeFt) + " " + fixedText(point.latitudeDeg, 6) + " " +
                fixedText(point.longitudeEastDeg, 6) + "\n";
    }
    return text;
}

std::vector<FilePoint> readFms(std::string_view text, const std::string& fileName) {
    Lines lines(text);
    std::string_view line;
    if (!lines.next(line) || (trimmed(line) != "I" && trimmed(line) != "A"))
        throw fileError(fileName, 1, "is not an X-Plane flight plan: its first line is not I or A");
    if (!lines.next(line)) throw fileError(fileName, 2, "ends before its version line");
    const std::vector<std::string_view> version = fields(line);
    if (version.size() != 2 || (version[1] != "Version" && version[1] != "version"))
        throw fileError(fileName, 2, "is not an X-Plane flight plan: line 2 is not its version");
    if (version[0] != "1100")
        throw fileError(fileName, 2,
                        "is an X-Plane flight plan of version " + std::string(version[0]) + "; only 1100 is read");

    // The header up to NUMENR: departure, destination and procedures, none needed here.
    long count = -1;
    while (count < 0) {
        if (!lines.next(line)) throw fileError(fileName, 0, "has no NUMENR line");
        const std::vector<std::string_view> words = fields(line);
        if (words.empty() || words[0] != "NUMENR") continue;
        const std::optional<double> n = words.size() == 2 ? parseDecimal(words[1]) : std::nullopt;
        if (!n || *n < 0 || *n != std::floor(*n))
            throw fileError(fileName, lines.number(), "NUMENR is not followed by a number of points");
        // Checked before it is made a whole number: a count beyond any integer is refused too.
        if (*n > static_cast<double>(kMaxFilePoints))
            throw fileError(fileName, lines.number(),
                            "holds " + std::string(words[1]) + " points; a route holds at most " +
                                std::to_string(kMaxFilePoints));
        count = static_cast<long>(*n);
    }

    std::vector<FilePoint> points;
    while (static_cast<long>(points.size()) < count) {
        if (!lines.next(line))
            throw fileError(fileName, lines.number(),
                            "ends after " + std::to_string(points.size()) + " of the " + std::to_string(count) +
                                " points that NUMENR announces");
        const std::vector<std::string_view> words = fields(line);
        if (words.empty()) continue;
        const int at = lines.number();
        if (words.size() != 6)
            throw fileError(fileName, at,
                            "a point needs six fields (type, identifier, via, altitude, latitude, longitude)");
        const auto number = [&](std::string_view word, const char* what) {
            const std::optional<double> value = parseDecimal(word);
            if (!value) throw fileError(fileName, at, std::string(what) + " '" + std::string(word) + "' is not a number");
            return *value;
        };
        number(words[0], "the type");
        number(words[3], "the altitude");
        FilePoint point;
        point.name = std::string(words[1]);
        point.latitudeDeg = number(words[4], "the latitude");
        point.longitudeEastDeg = number(words[5], "the longitude");
        point.line = at;
        if (point.latitudeDeg < -90.0 || point.latitudeDeg > 90.0)
            throw fileError(fileName, at, "the latitude " + std::string(words[4]) + " is outside -90..90");
        if (point.longitudeEastDeg < -180.0 || point.longitudeEastDeg > 180.0)
            throw fileError(fileName, at, "the longitude " + std::string(words[5]) + " is outside -180..180");
        points.push_back(std::move(point));
    }
    while (lines.next(line))
        if (!fields(line).empty())
            throw fileError(fileName, lines.number(),
                            "goes on after the " + std::to_string(count) + " points that NUMENR announces");
    return points;
}

}  // namespace korvelin
