// The exported XML files read back by an independent parser (Qt Core's stream reader):
// well-formed, in the documented structure, with the route's values.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include "exchange/exchange_formats.h"
#include "exchange_fixture.h"

namespace korvelin {
namespace {

// Decodes the exporter's std::string as UTF-8; the expected texts pass through the same function,
// so names with non-ASCII letters compare in one form.
QString utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The text of the current element's children, by name, until its end.
struct Child {
    // text gathers only the child's own character nodes, including the whitespace between its
    // grandchildren.
    QString name, text;
    QXmlStreamAttributes attributes;
    QStringList grandchildren;      // names
    QStringList grandchildrenText;  // their text, with that of their own children
};
// Expects the reader on a parent's start tag and leaves it on that parent's end tag.
// readNextStartElement steps to each child in turn. The inner loop records the child's direct text
// and each grandchild's name and trimmed full text, then stops at the child's own end tag.
std::vector<Child> readChildren(QXmlStreamReader& xml) {
    std::vector<Child> children;
    while (xml.readNextStartElement()) {
        Child child{xml.name().toString(), {}, xml.attributes(), {}, {}};
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isCharacters()) child.text += xml.text();
            if (xml.isStartElement()) {
                child.grandchildren << xml.name().toString();
                // readElementText consumes through the grandchild's end tag, so the isEndElement
                // check below never mistakes that tag for the child's end.
                child.grandchildrenText << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                continue;  // at the grandchild's end, not the child's
            }
            if (xml.isEndElement()) break;
        }
        children.push_back(child);
    }
    return children;
}

// Walks the GPX document in order: the gpx root in the 1.1 namespace, one rte, its name, then one
// rtept per exchange point. Each rtept must have lat and lon within 1e-6 degrees and exactly two
// children, name and desc.
TEST(ExportReadByQt, GpxRouteHoldsEveryPointInOrder) {
    const ExchangeRoute route = test::fixtureExchangeRoute(test::exchangeFixture());
    // "2401" is the AIRAC cycle text handed to the writer, the same value the golden files were
    // made with.
    QXmlStreamReader xml(utf8(writeExchange(route, ExchangeFormat::Gpx, "2401")));
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QString("gpx"));
    EXPECT_EQ(xml.namespaceUri(), QString("http://www.topografix.com/GPX/1/1"));
    EXPECT_EQ(xml.attributes().value("version"), QString("1.1"));
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QString("rte"));
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QString("name"));
    // The route name joins the simulator codes of the ends: PAO is written KPAO and YVR CYVR.
    EXPECT_EQ(xml.readElementText(), QString("KPAO to CYVR"));
    std::size_t k = 0;
    while (xml.readNextStartElement()) {
        ASSERT_EQ(xml.name(), QString("rtept"));
        // Checked before indexing, so a surplus rtept fails the test instead of reading past the
        // points.
        ASSERT_LT(k, route.points.size());
        const ExchangePoint& point = route.points[k++];
        bool ok = false;
        EXPECT_NEAR(xml.attributes().value("lat").toDouble(&ok), point.position.latitudeDeg, 1e-6);
        EXPECT_TRUE(ok);
        // The file's lon is positive east, so the point's stored position goes through
        // longitudeEastDeg before the comparison.
        EXPECT_NEAR(xml.attributes().value("lon").toDouble(&ok), longitudeEastDeg(point.position), 1e-6);
        EXPECT_TRUE(ok);
        const std::vector<Child> children = readChildren(xml);
        ASSERT_EQ(children.size(), 2u);
        EXPECT_EQ(children[0].name, QString("name"));
        EXPECT_EQ(children[0].text, utf8(point.ident));
        EXPECT_EQ(children[1].name, QString("desc"));
        // Only the start of desc is pinned: name, a comma, the state and an opening parenthesis;
        // what follows is left unchecked.
        EXPECT_TRUE(children[1].text.startsWith(utf8(point.name) + ", " + utf8(point.state) + " ("))
            << children[1].text.toStdString();
    }
    EXPECT_EQ(k, route.points.size());
    while (!xml.atEnd()) xml.readNext();
    // Draining the reader first is what lets an error late in the document show up in hasError.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

// Checks the PLN layout: the SimBase.Document root, Descr, then FlightPlan.FlightPlan. That
// element's children are eleven header elements in fixed order, followed by one ATCWaypoint per
// point.
TEST(ExportReadByQt, PlnFollowsTheAceXmlLayout) {
    const ExchangeRoute route = test::fixtureExchangeRoute(test::exchangeFixture());
    // As bytes: the reader takes the file's byte-order mark as the simulator would.
    QXmlStreamReader xml(QByteArray::fromStdString(writeExchange(route, ExchangeFormat::Pln, "2401")));
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QString("SimBase.Document"));
    EXPECT_EQ(xml.attributes().value("Type"), QString("AceXML"));
    // The version is written with a comma, "1,0", and is compared as text.
    EXPECT_EQ(xml.attributes().value("version"), QString("1,0"));
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QString("Descr"));
    EXPECT_EQ(xml.readElementText(), QString("AceXML Document"));
    ASSERT_TRUE(xml.readNextStartElement());
    ASSERT_EQ(xml.name(), QString("FlightPlan.FlightPlan"));
    const std::vector<Child> children = readChildren(xml);

    const QStringList header = {"Title",         "FPType",         "CruisingAlt", "DepartureID",
                                "DepartureLLA",  "DestinationID",  "DestinationLLA", "Descr",
                                "DepartureName", "DestinationName", "AppVersion"};
    // For the fixture this is 11 header elements plus 5 waypoints, 16 children.
    ASSERT_EQ(children.size(), static_cast<std::size_t>(header.size()) + route.points.size());
    for (qsizetype i = 0; i < header.size(); ++i) EXPECT_EQ(children[static_cast<std::size_t>(i)].name, header[i]);
    EXPECT_EQ(children[0].text, QString("KPAO to CYVR"));
    EXPECT_EQ(children[1].text, QString("VFR"));
    EXPECT_EQ(children[2].text, QString("5500"));
    // AppVersion is the one header element with children, checked by name and order.
    EXPECT_EQ(children[10].grandchildren, (QStringList{"AppVersionMajor", "AppVersionBuild"}));

    // Matches hemisphere letter, degrees with the degree sign, minutes, and seconds to two
    // decimals for each axis, then a signed altitude with six integer digits and two decimals.
    const QRegularExpression position(
        QString::fromUtf8("^[NS]\\d{1,2}\u00B0 \\d{1,2}' \\d{1,2}\\.\\d\\d\",[EW]\\d{1,3}\u00B0 \\d{1,2}' "
                          "\\d{1,2}\\.\\d\\d\",[+-]\\d{6}\\.\\d\\d$"));
    EXPECT_TRUE(position.match(children[4].text).hasMatch()) << children[4].text.toStdString();
    EXPECT_TRUE(position.match(children[6].text).hasMatch()) << children[6].text.toStdString();
    // The expected type of each flown point: KPAO airport, OSI VOR, SF NDB, then 0Q9 and CYVR
    // airports.
    const char* types[] = {"Airport", "VOR", "NDB", "Airport", "Airport"};
    for (std::size_t k = 0; k < route.points.size(); ++k) {
        const Child& waypoint = children[static_cast<std::size_t>(header.size()) + k];
        EXPECT_EQ(waypoint.name, QString("ATCWaypoint"));
        EXPECT_EQ(waypoint.attributes.value("id"), utf8(route.points[k].ident));
        // A User point has no ICAO element. None of the fixture's types is User, so every waypoint
        // here expects three children, the third holding the identifier.
        const QStringList expected = route.points[k].kind == ExchangeKind::User
                                         ? QStringList{"ATCWaypointType", "WorldPosition"}
                                         : QStringList{"ATCWaypointType", "WorldPosition", "ICAO"};
        ASSERT_EQ(waypoint.grandchildren, expected) << k;
        EXPECT_EQ(waypoint.grandchildrenText[0], QString(types[k]));
        EXPECT_TRUE(position.match(waypoint.grandchildrenText[1]).hasMatch()) << k;
        if (expected.size() == 3) {
            EXPECT_EQ(waypoint.grandchildrenText[2], utf8(route.points[k].ident));
        }
    }
    while (!xml.atEnd()) xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

}  // namespace
}  // namespace korvelin
