#pragma once
// A small home for the forecast tests: a three-point route, stations around it, a
// hand-written bulletin.

#include <string>

#include "flight/flight_route.h"
#include "support/temp_dir.h"

namespace korvelin::test {

// DEP (40N 100W) to MID (40N 99W) to ARR (40N 82W), all flown. The station STA is a VOR
// 15 NM from leg 1's middle and an airport 282 NM from leg 2's; STB (an airport) and STC
// (an NDB) are 371 and 434 NM from leg 2's middle. Aircraft.dat: a knots aircraft
// (record 0) and an MPH one (record 1).
void writeHome(const TempDir& home);

// The route of writeHome as the flight computation loads it.
FlightRoute homeRoute(const TempDir& home);

void writeText(const TempDir& home, const std::string& name, const std::string& text);

// STA, STB, STC and ZZZ, which is not in the database.
extern const char* const kBulletin;

}  // namespace korvelin::test
