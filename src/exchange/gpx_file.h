#pragma once
// GPX 1.1 routes: one <rte> with an <rtept> per point.

#include <string>
#include <vector>

#include "exchange/exchange_route.h"
#include "exchange/xml_reader.h"

namespace korvelin {

// The whole file: the route named "DEPARTURE to DESTINATION", each point with its
// identifier as name and the navaid's name, state and type as description.
std::string writeGpx(const ExchangeRoute& route);

// The points of the file's route, in order; `fileName` names it in errors. A file
// without a route gives its one track (all its points, marked as a track) or, without
// a track, its waypoints in file order. Several routes, or no route but several tracks
// or a track and waypoints, are refused (which one would be meant?).
RouteFile readGpx(const XmlElement& root, const std::string& fileName);

}  // namespace korvelin
