#pragma once
// SPECIFICS: the details of a navaid clicked with the right button on the map, with the
// distances and courses to its neighbouring waypoints; FREQS and RUNWAYS open the
// frequency and runway displays for an airport.

#include "map/map_details.h"
#include "storage/navaid.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace specifics_ids {
constexpr int kIdent = 2000, kName = 2014, kState = 2013, kElevation = 2012, kType = 2011, kLatitude = 2010,
              kLongitude = 2009, kFrequency = 2006;
constexpr int kDistanceFrom = 2003, kCourseFrom = 2004, kDistanceTo = 2001, kCourseTo = 2002;
constexpr int kFreqs = 2016, kRunways = 2017;
}  // namespace specifics_ids

const ui::DialogTemplate& specificsTemplate();

void runSpecifics(ui::Toolkit& toolkit, ui::Owner owner, const NavaidDetails& details,
                  const Navaid& navaid);

}  // namespace korvelin
