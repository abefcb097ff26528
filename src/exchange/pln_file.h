#pragma once
// Microsoft Flight Simulator flight plans (.pln): an AceXML document holding one
// FlightPlan.FlightPlan with an ATCWaypoint per point.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/exchange_route.h"
#include "exchange/xml_reader.h"

namespace korvelin {

// A position as the .pln files write it: N37° 37' 8.40",W122° 22' 30.00",+000013.00
// (hemisphere, whole degrees, whole minutes, seconds to a hundredth; feet with a sign).
std::string plnPosition(const Position& position, int altitudeFt);

// Reads the latitude and longitude of such a text (the altitude is optional); nothing
// when it is not one. The latitude may lie outside -90..90: the caller says so.
std::optional<Position> parsePlnPosition(std::string_view text);

// The whole file, a VFR flight plan.
std::string writePln(const ExchangeRoute& route);

// The points of a .pln document, in order; `fileName` names it in errors. Runways at
// either end are left out; the departure and destination come from DepartureID and
// DestinationID (with DepartureLLA and DestinationLLA) when the waypoints do not begin
// and end with them. Airports, VORs, NDBs and intersections may come without a
// position (hasPosition false), as newer plans give them.
std::vector<FilePoint> readPln(const XmlElement& root, const std::string& fileName);

}  // namespace korvelin
