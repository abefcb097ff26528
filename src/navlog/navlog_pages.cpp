/*
 * Lays out and draws the navigation log page by page. NavlogWriter asks newPage for each canvas
 * and draws top to bottom with a running y_ cursor in device units: the head with both airports,
 * an optional warnings box, a true-shape route map with placed labels, scale bar and north arrow,
 * the fuel plan, and then the leg table, which starts a new page when a row and its marks would
 * pass the bottom margin. Text is measured on the live canvas, so wrapping and column widths
 * follow its fonts; navlogPdf runs the writer on a Cairo PDF document.
 */
#include "navlog/navlog_pages.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "map/map_drawing.h"
#include "map/map_labels.h"
#include "map/paint/map_paint.h"
#include "map/map_true_shape.h"
#include "storage/conversions.h"
#include "storage/safe_write.h"
#include "codepage/windows1252.h"
#include "ui/cairo/cairo_output.h"

namespace korvelin {

namespace {

// Points to device units, rounded to the nearest whole unit; every size and offset below goes
// through it.
int u(double points) { return static_cast<int>(std::lround(points * kNavlogUnitsPerPoint)); }

// Type sizes in points; the kneeboard's are its smallest readable at arm's length.
struct Sizes {
    double margin, title, text, table, tableHead, mapLabel, mapHeight;
};
// Fields in order: margin, title, text, table, table head and map label sizes, then the map's
// greatest height as a fraction of the page height. Letter and A4 share the second set.
Sizes sizesOf(NavlogPage page) {
    if (page == NavlogPage::Kneeboard) return {20.0, 11.0, 7.5, 7.0, 7.0, 7.0, 0.30};
    return {36.0, 14.0, 8.5, 8.0, 7.5, 7.5, 0.34};
}

constexpr ui::Rgb kGrey{90, 90, 90};
constexpr ui::Rgb kShade{232, 232, 232};
constexpr ui::Rgb kWarning{170, 0, 0};
constexpr char kDegree = '\xB0';  // Windows-1252

std::string wholeText(double value) { return intToText(std::lround(value)); }
std::string oneDecimal(double value) { return realToText(value, 0, 1); }
std::string timeText(int minutes) {
    // Negative minutes keep the sign in front: 125 gives "2:05" and -75 gives "-1:15".
    if (minutes < 0) return "-" + timeText(-minutes);
    return intToText(minutes / 60) + ":" + (minutes % 60 < 10 ? "0" : "") + intToText(minutes % 60);
}
std::string signedText(int value) { return value > 0 ? "+" + intToText(value) : intToText(value); }
std::string variationText(int deg) {
    if (deg == 0) return "0";
    return intToText(std::abs(deg)) + (deg > 0 ? "E" : "W");
}
// Zero-padded to three digits as headings are read: 5 gives "005", 90 gives "090".
std::string degrees(int value) {
    std::string text = intToText(value);
    while (text.size() < 3) text.insert(text.begin(), '0');
    return text;
}
// The wind the leg flew and, with a forecast, its temperature at the leg's altitude.
std::string windText(const NavlogRow& row) {
    const EnteredWind& w = row.windFlown;
    // A zero speed prints as "calm", otherwise direction and speed such as "270/15", then the
    // temperature such as "+5C" when there is one.
    const std::string wind = w.speed == 0 ? std::string("calm") : degrees(w.fromDeg) + "/" + intToText(w.speed);
    return row.temperatureC ? wind + " " + signedText(*row.temperatureC) + "C" : wind;
}

// A cell of the leg table: two lines.
struct Cell {
    std::string top, bottom;
};

// head1 and head2 are the two header lines; cell gives a row's two lines in the same order.
struct Column {
    const char* head1;
    const char* head2;
    std::function<Cell(const NavlogRow&)> cell;
    bool boxed = false;  // a blank box to write in
    bool left = false;   // text from the left (the checkpoint)
    int width = 0;       // device units, set by the layout
};

std::vector<Column> tableColumns() {
    // legValue gives empty text on the departure row, which has no leg, and otherwise formats the
    // field that get picks.
    const auto legValue = [](const NavlogRow& r, auto get) -> std::string { return r.leg ? get(*r.leg) : ""; };
    // The checkpoint column is the only one drawn from the left and takes the width the others
    // leave; ETA and ATA are boxed, so row() leaves them blank and only layoutColumns measures
    // their empty cells.
    return {
        {"CHECKPOINT", "", [](const NavlogRow& r) { return Cell{r.ident, r.name}; }, false, true},
        {"FREQ", "", [](const NavlogRow& r) { return Cell{r.frequency, ""}; }},
        {"ALT", "WIND",
         [=](const NavlogRow& r) {
             return Cell{legValue(r, [](const ComputedLeg& l) { return intToText(l.altitudeFt); }),
                         r.leg ? windText(r) : ""};
         }},
        {"IAS", "TAS",
         [=](const NavlogRow& r) {
             return Cell{legValue(r, [](const ComputedLeg& l) { return intToText(l.indicatedAirspeed); }),
                         legValue(r, [](const ComputedLeg& l) { return intToText(l.trueAirspeed); })};
         }},
        {"TC", "VAR",
         [=](const NavlogRow& r) {
             return Cell{legValue(r, [](const ComputedLeg& l) { return degrees(l.courseTrueDeg); }),
                         r.leg ? variationText(r.variationDeg) : ""};
         }},
        {"MC", "WCA",
         [=](const NavlogRow& r) {
             return Cell{legValue(r, [](const ComputedLeg& l) { return degrees(l.courseMagDeg); }),
                         r.leg ? signedText(r.correctionDeg) : ""};
         }},
        {"MH", "", [=](const NavlogRow& r) {
             return Cell{legValue(r, [](const ComputedLeg& l) { return degrees(l.headingMagDeg); }), ""};
         }},
        {"GS", "", [=](const NavlogRow& r) {
             return Cell{legValue(r, [](const ComputedLeg& l) { return intToText(l.meanGroundSpeed); }), ""};
         }},
        {"DIST", "REM", [](const NavlogRow& r) { return Cell{r.leg ? wholeText(r.distance) : "", wholeText(r.remaining)}; }},
        {"ETE", "TOTAL",
         [](const NavlogRow& r) {
             // On the departure row only the bottom line shows, 0:00, since its cumulativeMin is
             // never raised.
             return Cell{r.leg ? timeText(r.leg->timeEnRouteMin) : "", timeText(r.cumulativeMin)};
         }},
        {"ETA", "", [](const NavlogRow&) { return Cell{}; }, true},
        {"ATA", "", [](const NavlogRow&) { return Cell{}; }, true},
        {"FUEL", "REM",
         [](const NavlogRow& r) { return Cell{r.leg ? oneDecimal(r.leg->fuel) : "", oneDecimal(r.fuelRemaining)}; }},
    };
}

// Text cut to `width` units, with "..." when cut.
std::string fitted(ui::Canvas& canvas, const std::string& text, int width) {
    // Characters are dropped from the end one at a time until the rest plus "..." fits; when
    // nothing fits the result is "..." alone, whatever its width.
    if (canvas.textWidth(text) <= width) return text;
    std::string cut = text;
    while (!cut.empty() && canvas.textWidth(cut + "...") > width) cut.pop_back();
    return cut + "...";
}

// An item wider than `width` broken at its blanks into pieces that fit; a word wider
// than the line alone is cut with "...".
std::vector<std::string> pieces(ui::Canvas& canvas, const std::string& item, int width) {
    // Words are packed greedily into pieces, and a word too wide for a whole line is cut to fit on
    // its own piece. Repeated blanks make empty words, which are skipped.
    if (canvas.textWidth(item) <= width) return {item};
    std::vector<std::string> out;
    std::string piece;
    std::size_t start = 0;
    while (start < item.size()) {
        std::size_t end = item.find(' ', start);
        if (end == std::string::npos) end = item.size();
        const std::string word = item.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        const std::string longer = piece.empty() ? word : piece + " " + word;
        if (canvas.textWidth(longer) <= width) {
            piece = longer;
            continue;
        }
        if (!piece.empty()) out.push_back(piece);
        piece = fitted(canvas, word, width);
    }
    if (!piece.empty()) out.push_back(piece);
    return out;
}

// Items joined by `gap` and wrapped into lines no wider than `width`; an item too wide
// for a line of its own goes on as many lines as it needs.
std::vector<std::string> wrapped(ui::Canvas& canvas, const std::vector<std::string>& whole, const std::string& gap,
                                 int width) {
    // Items are first broken into pieces no wider than the line, then packed greedily with gap
    // between them.
    std::vector<std::string> items;
    for (const std::string& item : whole)
        for (std::string& piece : pieces(canvas, item, width)) items.push_back(std::move(piece));
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& item : items) {
        const std::string longer = line.empty() ? item : line + gap + item;
        // A line's first item is always taken; the line is closed only when adding gap and the
        // next item would overflow it.
        if (!line.empty() && canvas.textWidth(longer) > width) {
            lines.push_back(line);
            line = item;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

class NavlogWriter {
public:
    // newPage is held by reference, so the function object passed in must outlive the writer;
    // drawNavlog's argument does, since the writer lives only for that call.
    NavlogWriter(const Navlog& log, const MapRoute& map, NavlogPage page, const std::function<ui::Canvas&()>& newPage)
        : log_(log), map_(map), page_(page), sizes_(sizesOf(page)), newPage_(newPage), columns_(tableColumns()) {}

    // The order matters: startPage sets the canvas every other step draws on, and each section
    // begins at the y_ the one before left. Only the table starts new pages; the sections above it
    // go on the first page whatever their height. Returns the number of pages started.
    int write() {
        startPage();
        head();
        warningsBox();
        routeMap();
        fuelPlan();
        table();
        return pages_;
    }

private:
    ui::Canvas& c() { return *canvas_; }
    int left() const { return u(sizes_.margin); }
    int right() const { return canvas_->size().width - u(sizes_.margin); }
    int bottom() const { return canvas_->size().height - u(sizes_.margin); }

    void font(double points, bool bold = false) {
        c().setFont(ui::Font::Default);
        c().setFontSize(u(points), bold);
    }

    void text(int x, int y, const std::string& s, ui::HAlign h = ui::HAlign::Left, ui::Rgb colour = ui::kBlack) {
        c().setTextColour(colour);
        c().setTextAlign(h, ui::VAlign::Top);
        c().textOut({x, y}, s);
    }

    void line(int x1, int y1, int x2, int y2, double widthPt = 0.5, ui::Rgb colour = ui::kBlack) {
        c().setPen(std::max(u(widthPt), 1), colour);
        c().moveTo({x1, y1});
        c().lineTo({x2, y2});
    }

    void startPage() {
        canvas_ = &newPage_();
        ++pages_;
        // y_ resets to the top margin on every new page.
        y_ = u(sizes_.margin);
        // The foot: what the page is and its number.
        font(7.0);
        // The foot sits 4 pt below the bottom margin line, outside the area the table may fill.
        const int footY = canvas_->size().height - u(sizes_.margin) + u(4.0);
        text(left(), footY, "Korvelin navigation log  " + log_.title + "  " + log_.date, ui::HAlign::Left, kGrey);
        text(right(), footY, "page " + intToText(pages_), ui::HAlign::Right, kGrey);
    }

    void head() {
        font(sizes_.title, true);
        text(left(), y_, "NAVIGATION LOG  " + log_.title);
        font(sizes_.text);
        text(right(), y_, log_.date, ui::HAlign::Right);
        font(sizes_.title, true);
        y_ += c().fontHeight();
        font(sizes_.text);
        const int lh = c().fontHeight();
        const int width = right() - left();
        // Head items are joined with four blanks and wrapped to the page width; each wrapped line
        // advances y_ by one text line.
        for (const std::string& s :
             wrapped(c(),
                     {"Pilot: " + (log_.pilot.empty() ? std::string("-") : log_.pilot),
                      "Aircraft: " + log_.aircraft + " (" + log_.speedUnit + ")", "Cruise: " + log_.cruise,
                      "Distance: " + wholeText(log_.totalDistance) + " " + log_.distanceUnit,
                      "Time: " + timeText(log_.totalMin), "Trip fuel: " + oneDecimal(log_.tripFuel) + " " + log_.fuelUnit,
                      "Winds: " + log_.winds},
                     "    ", width)) {
            text(left(), y_, s);
            y_ += lh;
        }
        y_ += lh / 3;
        airport(log_.departure);
        airport(log_.destination);
    }

    void airport(const NavlogAirport& a) {
        const int width = right() - left();
        font(sizes_.text, true);
        const int lh = c().fontHeight();
        text(left(), y_, fitted(c(), a.role + "  " + a.ident + "  " + a.name + "   Elev " +
                                        (a.elevation.empty() ? "-" : a.elevation) + " ft",
                                width));
        y_ += lh;
        font(sizes_.text);
        std::vector<std::string> runways = a.runways;
        // Only the first runway gets the "Rwy" prefix, so the list reads as one entry; an airport
        // without runways prints no runway line.
        if (!runways.empty()) runways.front() = "Rwy " + runways.front();
        for (const std::string& s : wrapped(c(), runways, "   ", width)) {
            text(left() + u(8.0), y_, s);
            y_ += lh;
        }
        // Frequencies wrap to the width less the 8 pt indent they are drawn at.
        for (const std::string& s : wrapped(c(), a.frequencies, "   ", width - u(8.0))) {
            text(left() + u(8.0), y_, s);
            y_ += lh;
        }
        y_ += lh / 4;
    }

    // The plan's warnings in a framed box under the head: "Warnings", then each one
    // wrapped to the box. Nothing when the plan has none.
    void warningsBox() {
        if (log_.warnings.empty()) return;
        const int pad = u(4.0), width = right() - left() - 2 * pad;
        font(sizes_.text);
        std::vector<std::string> lines;
        // Each warning wraps on its own, so each starts on a new line.
        for (const std::string& warning : log_.warnings)
            for (const std::string& s : wrapped(c(), {warning}, " ", width)) lines.push_back(s);
        const int lh = c().fontHeight();
        font(sizes_.text, true);
        const int headHeight = c().fontHeight();
        // The height is known from the wrapped lines before anything is drawn, so the frame goes
        // down first and the text over its white fill.
        const int top = y_, height = 2 * pad + headHeight + static_cast<int>(lines.size()) * lh;
        c().setBrush(ui::kWhite);
        c().setPen(std::max(u(1.0), 1), kWarning);
        c().rectangle({left(), top, right(), top + height});
        text(left() + pad, top + pad, "Warnings", ui::HAlign::Left, kWarning);
        int y = top + pad + headHeight;
        font(sizes_.text);
        for (const std::string& s : lines) {
            text(left() + pad, y, s, ui::HAlign::Left, kWarning);
            y += lh;
        }
        y_ = top + height + lh / 2;
    }

    void routeMap() {
        const int top = y_ + u(2.0);
        // As high as the route needs at the box's width, within a third of the page.
        const int most = u(pagePoints(page_).height * sizes_.mapHeight), margin = u(22.0);
        // A trial projection at full width and the greatest height gives the route's own height:
        // latitude extent over scaleY plus both margins. An extent of 300 hundredths at scaleY 2
        // needs 150 units plus margins, then clamped between half and all of most.
        const MapProjection trial = projectTrueShape(map_.coordinates, {right() - left(), most}, margin);
        const int needed =
            static_cast<int>(std::lround((trial.maxLatitude - trial.minLatitude) / trial.scaleY)) + 2 * margin;
        const int height = std::clamp(needed, most / 2, most);
        const MapBox box{left(), top, right(), top + height};
        c().setBrush(ui::kWhite);
        c().setPen(std::max(u(0.5), 1), ui::kBlack);
        c().rectangle({box.left, box.top, box.right, box.bottom});

        MapPaintStyle style;
        style.ringRadius = u(7.0);
        style.dotRadius = u(1.6);
        style.labelPixels = u(sizes_.mapLabel);
        style.lineWidth = std::max(u(0.6), 1);
        // The real projection fits the box as drawn; projectTrueShape places points relative to
        // its own area, so the loop below shifts them by the box's top-left corner.
        MapProjection projection =
            projectTrueShape(map_.coordinates, {box.right - box.left, box.bottom - box.top}, margin);
        for (std::optional<PixelPoint>& p : projection.screen)
            if (p) *p = {p->x + box.left, p->y + box.top};

        std::vector<MapShape> shapes;
        // Only rings, dots and lines are kept from drawRouteMap; labels come from placeLabels
        // below.
        for (MapShape& shape : drawRouteMap(map_.records, projection))
            if (shape.kind != MapShape::Kind::Label) shapes.push_back(std::move(shape));

        // Labels: the flown points', then the headings along the course line, then the
        // other points' where there is room.
        std::vector<LabelRequest> requests = routeLabelRequests(map_, projection, style.dotRadius);
        // stable_partition moves the kept requests ahead of the rest without reordering either
        // group; firstCandidate marks where the rest begin.
        std::stable_partition(requests.begin(), requests.end(), [](const LabelRequest& r) { return r.keep; });
        const auto firstCandidate = std::find_if(requests.begin(), requests.end(),
                                                 [](const LabelRequest& r) { return !r.keep; });
        std::vector<LabelRequest> headings;
        std::optional<PixelPoint> previous;
        std::size_t leg = 1;
        for (std::size_t k = 0; k < map_.records.size() && k < projection.screen.size(); ++k) {
            // Only the first record and records with a nonzero Waypoint count as flown. leg starts
            // at 1 because rows[0] is the departure and advances only when a heading is added, so
            // a flown point without a screen position is passed over and the next placed one pairs
            // with the last placed point.
            const bool flown = k == 0 || map_.records[k].Waypoint != 0;
            if (!flown || !projection.screen[k]) continue;
            const PixelPoint here = *projection.screen[k];
            if (previous && leg < log_.rows.size() && log_.rows[leg].leg) {
                const PixelPoint middle{(previous->x + here.x) / 2, (previous->y + here.y) / 2};
                // The heading sits at the midpoint between two consecutive placed flown points, as
                // three digits and a degree sign, and is marked to keep.
                headings.push_back({middle, degrees(log_.rows[leg].leg->headingMagDeg) + kDegree, true, u(2.0)});
                ++leg;
            }
            previous = here;
        }
        // Inserting at firstCandidate puts the headings between the kept labels and the
        // candidates.
        requests.insert(firstCandidate, headings.begin(), headings.end());

        font(sizes_.mapLabel);
        ui::Canvas& canvas = c();
        // Widths are measured with the map label font just set, the same size the style paints
        // labels at.
        const LabelMetrics metrics{[&canvas](std::string_view s) { return canvas.textWidth(s); }, canvas.fontHeight()};
        // Obstacles start with a box around every dot; the two corner boxes below join them.
        std::vector<MapBox> obstacles = dotBoxes(projection, style.dotRadius);
        const MapBox inner{box.left + u(2.0), box.top + u(2.0), box.right - u(2.0), box.bottom - u(2.0)};
        // The scale bar and the north arrow keep their corners.
        const int barHeight = u(sizes_.mapLabel) * 2 + u(6.0);
        // The lower-left box is a quarter of the map's width plus 10 pt, matching scaleBar, which
        // keeps the bar within a quarter of the width.
        obstacles.push_back({inner.left, inner.bottom - barHeight, inner.left + (inner.right - inner.left) / 4 + u(10.0),
                             inner.bottom});
        // The upper-right box covers the north arrow, 16 pt wide and 30 pt tall.
        obstacles.push_back({inner.right - u(16.0), inner.top, inner.right, inner.top + u(30.0)});
        for (const PlacedLabel& placed : placeLabels(requests, obstacles, inner, metrics)) {
            // A leader goes in before its label so the label paints over it.
            if (placed.leader) shapes.push_back(*placed.leader);
            shapes.push_back(placed.shape);
        }
        // The scale bar and north arrow are drawn after the shapes, over them.
        paintMapShapes(c(), shapes, style);
        scaleBar(projection, inner);
        northArrow(inner);
        y_ = box.bottom + u(6.0);
    }

    void scaleBar(const MapProjection& projection, const MapBox& inner) {
        // perUnit is pixels per unit of the log's distance; the 1e-9 floor keeps the division
        // defined.
        const double perUnit = pixelsPerNm(projection) / std::max(distanceInUnitFactor(), 1e-9);
        double length = 1.0;
        // The longest listed length within a quarter of the inner width is kept: at 3 units per
        // mile and a 400-unit width the limit is 100, so 25 (75 units) wins over 50 (150). When
        // even 1 is too long, the bar still shows 1.
        for (const double candidate : {1.0, 2.0, 5.0, 10.0, 20.0, 25.0, 50.0, 100.0, 200.0, 250.0, 500.0, 1000.0})
            if (candidate * perUnit <= (inner.right - inner.left) / 4.0) length = candidate;
        const int x0 = inner.left + u(6.0), y0 = inner.bottom - u(6.0);
        const int x1 = x0 + static_cast<int>(std::lround(length * perUnit));
        line(x0, y0, x1, y0, 1.0);
        line(x0, y0, x0, y0 - u(3.0), 1.0);
        line(x1, y0, x1, y0 - u(3.0), 1.0);
        font(sizes_.mapLabel);
        c().setTextColour(ui::kBlack);
        c().setTextAlign(ui::HAlign::Left, ui::VAlign::Bottom);
        // The length's text is bottom-aligned 3.5 pt above the bar, clearing the 3 pt end ticks.
        c().textOut({x0, y0 - u(3.5)}, wholeText(length) + " " + log_.distanceUnit);
    }

    // Units of the log's distance per nautical mile.
    double distanceInUnitFactor() const {
        // 1852 metres per nautical mile over 1609.344 per statute mile gives about 1.151; a
        // nautical mile is 1.852 km. Any other unit counts as nautical miles.
        if (log_.distanceUnit == "SM") return 1852.0 / 1609.344;
        if (log_.distanceUnit == "KL" || log_.distanceUnit == "KM") return 1.852;
        return 1.0;
    }

    void northArrow(const MapBox& inner) {
        // The shaft runs 16 pt up from foot to top, two 4 pt barbs form the head, and "N" is
        // bottom-centred on the tip.
        const int x = inner.right - u(8.0), top = inner.top + u(12.0), foot = inner.top + u(28.0);
        line(x, foot, x, top, 1.0);
        line(x, top, x - u(2.5), top + u(4.0), 1.0);
        line(x, top, x + u(2.5), top + u(4.0), 1.0);
        font(sizes_.mapLabel, true);
        c().setTextColour(ui::kBlack);
        c().setTextAlign(ui::HAlign::Centre, ui::VAlign::Bottom);
        c().textOut({x, top}, "N");
    }

    void fuelPlan() {
        const FuelPlan& f = log_.fuel;
        const std::string unit = " " + log_.fuelUnit;
        const std::vector<std::pair<std::string, std::string>> items{
            {"Startup/taxi", oneDecimal(f.startup)},
            {"Trip", oneDecimal(f.trip)},
            {"Reserve " + intToText(f.reserveMin) + " min", oneDecimal(f.reserve)},
            {"Required", oneDecimal(f.required)},
            {"Capacity", oneDecimal(f.capacity)},
        };
        font(sizes_.text, true);
        const int lh = c().fontHeight();
        text(left(), y_, "FUEL (" + log_.fuelUnit + ")");
        // The heading's width plus 8 pt is reserved, and the five figures share what is left
        // equally.
        const int labelWidth = c().textWidth("FUEL (" + log_.fuelUnit + ")") + u(8.0);
        const int cellWidth = (right() - left() - labelWidth) / static_cast<int>(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int x = left() + labelWidth + static_cast<int>(i) * cellWidth;
            font(sizes_.table);
            text(x, y_, items[i].first, ui::HAlign::Left, kGrey);
            // Each figure sits one line under its grey caption; only Required is bold.
            font(sizes_.text, items[i].first == "Required");
            text(x, y_ + c().fontHeight(), items[i].second);
        }
        y_ += lh * 2 + lh / 4;
        font(sizes_.table);
        text(left(), y_, "Fuel remaining in the table starts from full tanks less the startup and taxi fuel.",
             ui::HAlign::Left, kGrey);
        y_ += c().fontHeight();
        font(sizes_.text, true);
        // "WARNING:" is the first item, so it starts the wrapped text of every fuel warning.
        for (const std::string& warning : f.warnings)
            for (const std::string& s : wrapped(c(), {"WARNING:", warning}, " ", right() - left())) {
                text(left(), y_, s, ui::HAlign::Left, kWarning);
                y_ += c().fontHeight();
            }
        y_ += lh / 2;
    }

    void layoutColumns() {
        const int pad = u(2.0);
        int used = 0;
        // Starts at 1: the checkpoint column is sized last, from what the others leave.
        for (std::size_t i = 1; i < columns_.size(); ++i) {
            Column& column = columns_[i];
            font(sizes_.tableHead, true);
            // Each width is the widest of both head lines in the head font and every row's two
            // cell lines in the table font.
            int width = std::max(c().textWidth(column.head1), c().textWidth(column.head2));
            font(sizes_.table);
            // Boxed columns are at least as wide as "00:00", room to write a time.
            if (column.boxed) width = std::max(width, c().textWidth("00:00"));
            for (const NavlogRow& row : log_.rows) {
                const Cell cell = column.cell(row);
                width = std::max({width, c().textWidth(cell.top), c().textWidth(cell.bottom)});
            }
            // The MH column is drawn one point larger and bold, so its cells are measured that way
            // too.
            if (std::string_view(column.head1) == "MH") {
                font(sizes_.table + 1.0, true);
                for (const NavlogRow& row : log_.rows) width = std::max(width, c().textWidth(column.cell(row).top));
            }
            column.width = width + 2 * pad;
            used += column.width;
        }
        // The checkpoint column gets the rest of the line but never less than 40 pt.
        columns_[0].width = std::max(right() - left() - used, u(40.0));
    }

    void tableHead() {
        font(sizes_.tableHead, true);
        const int lh = c().fontHeight();
        const int height = 2 * lh + u(3.0);
        c().setBrush(kShade);
        c().setPen(std::max(u(0.5), 1), ui::kBlack);
        c().rectangle({left(), y_, right(), y_ + height});
        int x = left();
        for (const Column& column : columns_) {
            const int cx = column.left ? x + u(2.0) : x + column.width / 2;
            const ui::HAlign h = column.left ? ui::HAlign::Left : ui::HAlign::Centre;
            text(cx, y_ + u(1.5), column.head1, h);
            text(cx, y_ + u(1.5) + lh, column.head2, h);
            x += column.width;
        }
        y_ += height;
    }

    int rowHeight() {
        font(sizes_.table);
        return 2 * c().fontHeight() + u(3.0);
    }
    int markHeight() {
        font(sizes_.table);
        return c().fontHeight() + u(2.0);
    }

    void row(const NavlogRow& r, int height) {
        c().setBrush(ui::kWhite);
        c().setPen(std::max(u(0.5), 1), ui::kBlack);
        c().rectangle({left(), y_, right(), y_ + height});
        font(sizes_.table);
        const int lh = c().fontHeight();
        int x = left();
        for (const Column& column : columns_) {
            // A grey separator is drawn before every column but the first; the frame gives the
            // left edge.
            if (x != left()) line(x, y_, x, y_ + height, 0.4, kGrey);
            if (column.boxed) {
                x += column.width;
                continue;
            }
            const Cell cell = column.cell(r);
            const bool heading = std::string_view(column.head1) == "MH";
            if (column.left) {
                font(sizes_.table, true);
                // Only the checkpoint text is cut to its column, since the other columns were
                // sized to their widest cell.
                text(x + u(2.0), y_ + u(1.5), fitted(c(), cell.top, column.width - u(4.0)));
                font(sizes_.table);
                text(x + u(2.0), y_ + u(1.5) + lh, fitted(c(), cell.bottom, column.width - u(4.0)));
            } else if (heading) {
                font(sizes_.table + 1.0, true);
                // The magnetic heading is one bold line centred vertically across the row's
                // two-line height.
                text(x + column.width / 2, y_ + (height - c().fontHeight()) / 2, cell.top, ui::HAlign::Centre);
                font(sizes_.table);
            } else {
                text(x + column.width / 2, y_ + u(1.5), cell.top, ui::HAlign::Centre);
                text(x + column.width / 2, y_ + u(1.5) + lh, cell.bottom, ui::HAlign::Centre, kGrey);
            }
            x += column.width;
        }
        y_ += height;
    }

    void mark(const std::string& s, int height) {
        c().setBrush(kShade);
        c().setPen(std::max(u(0.5), 1), ui::kBlack);
        c().rectangle({left(), y_, right(), y_ + height});
        font(sizes_.table, true);
        // Marks are indented 14 pt and cut to the row's width less 16 pt.
        text(left() + u(14.0), y_ + u(1.0), fitted(c(), s, right() - left() - u(16.0)));
        y_ += height;
    }

    void table() {
        layoutColumns();
        const int rh = rowHeight(), mh = markHeight();
        tableHead();
        for (const NavlogRow& r : log_.rows) {
            // A row and all its marks go on one page: when they would pass the bottom margin, a
            // new page starts with a continued title and the table head again.
            const int needed = rh + static_cast<int>(r.marks.size()) * mh;
            if (y_ + needed > bottom()) {
                startPage();
                font(sizes_.text, true);
                text(left(), y_, "NAVIGATION LOG  " + log_.title + "  (continued)");
                y_ += c().fontHeight() + u(4.0);
                tableHead();
            }
            row(r, rh);
            for (const std::string& s : r.marks) mark(s, mh);
        }
    }

    // log_ and map_ are references; both must outlive the writer.
    const Navlog& log_;
    const MapRoute& map_;
    NavlogPage page_;
    Sizes sizes_;
    const std::function<ui::Canvas&()>& newPage_;
    std::vector<Column> columns_;
    ui::Canvas* canvas_ = nullptr;
    int pages_ = 0;
    // y_ is the top of the next thing to draw, in device units from the page top.
    int y_ = 0;
};

}  // namespace

std::optional<NavlogPage> navlogPageFromName(std::string_view name) {
    std::string lower(name);
    // Names match regardless of case, so "A4" and "Letter" are accepted.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower == "letter") return NavlogPage::Letter;
    if (lower == "a4") return NavlogPage::A4;
    if (lower == "kneeboard") return NavlogPage::Kneeboard;
    return std::nullopt;
}

const char* navlogPageName(NavlogPage page) {
    switch (page) {
        case NavlogPage::Letter:
            return "letter";
        case NavlogPage::A4:
            return "a4";
        case NavlogPage::Kneeboard:
            return "kneeboard";
    }
    return "letter";
}

PagePoints pagePoints(NavlogPage page) {
    switch (page) {
        case NavlogPage::Letter:
            // 612 by 792 points is 8.5 by 11 inches at 72 points per inch; A4 is 210 by 297 mm.
            return {612.0, 792.0};
        case NavlogPage::A4:
            return {595.28, 841.89};
        case NavlogPage::Kneeboard:
            return {396.0, 612.0};  // half letter, 5.5 x 8.5 in
    }
    return {612.0, 792.0};
}

int drawNavlog(const Navlog& log, const MapRoute& map, NavlogPage page, const std::function<ui::Canvas&()>& newPage) {
    return NavlogWriter(log, map, page, newPage).write();
}

std::string navlogPdf(const Navlog& log, const MapRoute& map, NavlogPage page) {
    const PagePoints size = pagePoints(page);
    // Page size goes in points along with the writer's units per point, and the title as UTF-8
    // text.
    ui::cairo::PdfDocument pdf({size.width, size.height}, kNavlogUnitsPerPoint,
                               "Navigation log " + windows1252ToShownUtf8(log.title));
    // Each call of the lambda starts a new page of the same document.
    drawNavlog(log, map, page, [&pdf]() -> ui::Canvas& { return pdf.newPage(); });
    return pdf.finish();
}

void writeNavlogPdf(const std::string& path, const Navlog& log, const MapRoute& map, NavlogPage page) {
    const std::string bytes = navlogPdf(log, map, page);
    writeFileSafely(path, bytes.data(), bytes.size());
}

}  // namespace korvelin
