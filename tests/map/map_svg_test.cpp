/*
 * Checks the SVG text that mapSvg writes from the shapes of drawRouteMap. parseSvg breaks the
 * document into elements with regular expressions, and the circles, labels and lines are then
 * compared in document order with their expected positions, colours and alignments. A second test
 * checks that label text is escaped as XML.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "map/map_drawing.h"
#include "map/map_route.h"
#include "map/map_svg.h"
#include "map_fixture.h"
#include "storage/route_files.h"
#include "support/records.h"

namespace korvelin {
namespace {

using test::navaid;
using test::routePoint;

// One start or empty-element tag, with its text up to the next '<' when the tag is not
// self-closing.
struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;
};

// The elements of the document in order, with their attributes and text.
std::vector<Element> parseSvg(const std::string& svg) {
    std::vector<Element> elements;
    // The tag name must be lowercase letters and each attribute must be name="value" in double
    // quotes. Closing tags such as </text> never match, because '/' cannot start a name.
    const std::regex element(R"re(<([a-z]+)((?:\s+[A-Za-z0-9-]+="[^"]*")*)\s*(?:/>|>([^<]*)))re");
    const std::regex attribute(R"re(([A-Za-z0-9-]+)="([^"]*)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator();
         ++it) {
        Element e{(*it)[1], {}, (*it)[3]};
        const std::string attributes = (*it)[2];
        for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), attribute);
             a != std::sregex_iterator(); ++a)
            e.attributes[(*a)[1]] = (*a)[2];
        elements.push_back(e);
    }
    return elements;
}

TEST(MapSvg, OneRouteDrawnWithItsPositionsColoursAndLabels) {
    test::TempDir home;
    const NavaidRecord sfo = navaid("SFO", "SAN FRANCISCO INTL", "CA", "*", 37, 37, 122, 23);
    const NavaidRecord cand = navaid("OAK", "OAKL&ND <X>", "CA", "V", 37, 44, 122, 13);
    const NavaidRecord las = navaid("LAS", "MC CARRAN", "NV", "A", 36, 5, 115, 9);
    // OAK is written as a candidate, so no line is drawn to it and the one line runs from SFO to
    // LAS.
    test::writeMapHome(home, {sfo, cand, las}, {routePoint(sfo), routePoint(cand, false), routePoint(las)});
    const MapRoute route =
        loadMapRoute(NavaidSnapshot::load(home.path()), WorkingRoute(home.path()).readAll());
    const MapSize size{1200, 800};
    const std::string svg =
        mapSvg(drawRouteMap(route.records, projectRoute(route.coordinates, size)), size, "SFO \xE0 LAS");

    const std::vector<Element> elements = parseSvg(svg);
    ASSERT_GE(elements.size(), 4u);
    EXPECT_EQ(elements[0].name, "svg");
    EXPECT_EQ(elements[0].attributes.at("width"), "1200");
    EXPECT_EQ(elements[0].attributes.at("height"), "800");
    EXPECT_EQ(elements[1].name, "title");
    EXPECT_EQ(elements[1].text, "SFO \xC3\xA0 LAS");  // Windows-1252 à as UTF-8

    std::vector<std::string> drawn;
    for (const Element& e : elements) {
        const auto a = [&](const char* name) {
            // A missing attribute reads as "", which leaves the double blanks in the expected
            // label lines.
            return e.attributes.count(name) ? e.attributes.at(name) : "";
        };
        if (e.name == "circle")
            drawn.push_back(a("class") + " " + a("cx") + "," + a("cy") + " r" + a("r") + " " + a("stroke") +
                            " " + a("fill"));
        if (e.name == "text")
            drawn.push_back("label " + e.text + " " + a("x") + "," + a("y") + " " + a("text-anchor") + " " +
                            a("dominant-baseline"));
        if (e.name == "line")
            drawn.push_back("line " + a("x1") + "," + a("y1") + "-" + a("x2") + "," + a("y2") + " " +
                            a("stroke"));
    }
    // SFO (37.62, 122.38) is the western end, OAK (37.73, 122.22) the northern one, LAS
    // (36.08, 115.15) the south-eastern corner at (75 + 1050, 66 + 667).
    const std::vector<std::string> expected{
        "ring 75,110 r17 #0000be #ffffff",
        "label SFO 75,110  text-before-edge",
        "dot 75,110 r2 #0000be #ffffff",
        "ring 98,66 r17 #00be00 #ffffff",
        "label OAK 98,66 middle text-before-edge",
        "dot 98,66 r2 #00be00 #ffffff",
        "label LAS 1125,733  text-after-edge",
        "dot 1125,733 r2 #be0000 #ffffff",
        "line 75,110-1125,733 #000000",
    };
    EXPECT_EQ(drawn, expected);
}

TEST(MapSvg, LabelTextIsEscaped) {
    MapShape label;
    label.kind = MapShape::Kind::Label;
    label.text = "A&<";
    label.alignH = LabelAlignH::Right;
    label.alignV = LabelAlignV::Baseline;
    // Right alignment gives text-anchor="end" and Baseline adds no dominant-baseline attribute.
    // The label's position stays at 0,0, and & and < become &amp; and &lt;.
    const std::string svg = mapSvg({label}, {10, 10}, "T");
    EXPECT_NE(svg.find(R"(<text class="label" x="0" y="0" text-anchor="end">A&amp;&lt;</text>)"),
              std::string::npos)
        << svg;
}

}  // namespace
}  // namespace korvelin
