/*
 * Turns a text table of "key: value" blocks, separated by blank lines, into one AircraftRecord per
 * block. parseAircraftTable collects each block's trimmed keys and values, with their line
 * numbers, in a Block, and rejects a key given twice. At a blank line or the end of the text,
 * makeRecord checks the required keys and runs each key's setter from a fixed table. It stores the
 * ceiling and cruise steps last, because the steps are checked against the ceiling. Every problem
 * throws an AircraftTableError naming the offending line.
 */
#include "maintenance/aircraft_table.h"

#include <map>
#include <set>
#include <string>

#include "storage/conversions.h"

namespace korvelin {

namespace {

// Strips spaces and tabs at the front; at the back it also strips carriage returns, so lines of a
// CRLF file parse like LF lines.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

[[noreturn]] void fail(long line, const std::string& message) {
    throw AircraftTableError("aircraft table line " + std::to_string(line) + ": " + message);
}

// Rejects a value longer than the field instead of cutting it; for example, a 7-character value
// for a Str<6> throws.
template <std::size_t N>
void store(Str<N>& field, std::string_view value, long line, const std::string& key) {
    if (value.size() > N)
        fail(line,
             key + " \"" + std::string(value) + "\" is longer than " + std::to_string(N) + " characters");
    field = value;
}

// Whole thousands of feet, as the cruise airspeed dialog rounds an altitude.
long altitudeLevel(std::string_view altitudeFt) { return roundHalfAway(textToInt(altitudeFt) / 1000.0); }

// "1000:115 4000:111": IAS table entries 1 to 50 as a step function; the last step holds
// to 50,000 ft.
void storeCruiseSteps(AircraftRecord& r, std::string_view steps, long ceilingFt, long line) {
    long runningLevel = 0;
    std::string runningIas;
    int count = 0;
    // Writes the current step's IAS from runningLevel up to toLevel, never past entry 50. For
    // "1000:115 4000:111", the second step fills entries 1..3 with "115", and the final fill(50)
    // sets entries 4..50 to "111".
    auto fill = [&](long toLevel) {
        for (long k = runningLevel; k <= toLevel && k <= 50; ++k) r.ias[k] = runningIas;
    };
    // Re-trims before each step, so several spaces between steps are allowed; steps are split only
    // at spaces.
    while (!(steps = trim(steps)).empty()) {
        // find gives npos when no space is left, and min turns that into the rest of the text, so
        // the last step takes everything remaining.
        const std::size_t end = std::min(steps.find(' '), steps.size());
        const std::string_view step = steps.substr(0, end);
        steps.remove_prefix(end);
        const std::size_t colon = step.find(':');
        if (colon == std::string_view::npos)
            fail(line, "cruise step \"" + std::string(step) + "\" is not ALTITUDE:IAS");
        const std::string_view altitude = step.substr(0, colon), ias = step.substr(colon + 1);
        const long level = altitudeLevel(altitude);
        // The count is raised before the checks, so an eleventh step fails here.
        if (++count > 10) fail(line, "more than ten cruise steps");
        if (count == 1 && level != 1) fail(line, "the first cruise step must be at 1000 ft");
        // Levels are compared after rounding to thousands, so "2000" followed by "2200" fails,
        // because both are level 2.
        if (count > 1 && level <= runningLevel) fail(line, "cruise steps must climb");
        // The ceiling check uses the raw feet, not the rounded level.
        if (textToInt(altitude) > ceilingFt) fail(line, "cruise step above the ceiling");
        if (ias.empty() || ias.size() > 3 || textToInt(ias) <= 0)
            fail(line, "cruise IAS \"" + std::string(ias) + "\"");
        // This has to run before runningIas is replaced, so the previous step covers every level
        // below this one.
        if (count > 1) fill(level - 1);
        runningLevel = level;
        runningIas = std::string(ias);
    }
    if (count == 0) fail(line, "no cruise steps");
    fill(50);
}

// One block's keys, each mapped to its value and source line. firstLine is used for missing-key
// errors. Because the map is ordered, setters run in key order, not table order.
struct Block {
    long firstLine = 0;
    std::map<std::string, std::pair<std::string, long>> values;  // key -> value, line
};

// Stores one value of a block into the record; `key` names it in an error.
using FieldSetter = void (*)(AircraftRecord& r, std::string_view value, long line, const std::string& key);

// A pointer-to-member template gives each field its own function that matches FieldSetter.
template <auto Member>
void textField(AircraftRecord& r, std::string_view value, long line, const std::string& key) {
    store(r.*Member, value, line, key);
}

// Used for array fields. "takeoff ias" goes to entry 0, which the cruise steps never write.
template <auto Member, std::size_t Index>
void tableField(AircraftRecord& r, std::string_view value, long line, const std::string& key) {
    store((r.*Member)[Index], value, line, key);
}

// Only the exact upper-case texts are accepted.
void speedUnitField(AircraftRecord& r, std::string_view value, long line, const std::string&) {
    if (value != "KTS" && value != "MPH") fail(line, "speed unit is KTS or MPH");
    r.speedUnit = value == "KTS" ? kSpeedUnitKnots : kSpeedUnitMph;
}

void armUnitField(AircraftRecord& r, std::string_view value, long line, const std::string&) {
    if (value != "inches" && value != "millimetres") fail(line, "arm unit is inches or millimetres");
    // Stores 1 for inches and 2 for millimetres.
    r.armUnit.set(value == "inches" ? 1 : 2);
}

// The ceiling and the cruise steps are stored after every other value (storeCruise).
void storedLater(AircraftRecord&, std::string_view, long, const std::string&) {}

// Every key an aircraft block may hold.
const std::map<std::string, FieldSetter>& fieldSetters() {
    using R = AircraftRecord;
    // Built once, on the first call. Keys must match exactly, including case.
    static const std::map<std::string, FieldSetter> setters = {
        {"n number", textField<&R::nNumber>},
        {"type", textField<&R::type>},
        {"takeoff rate", textField<&R::takeoffRate>},
        {"climb rate", textField<&R::climbRate>},
        {"takeoff ias", tableField<&R::ias, 0>},
        {"descent ias", textField<&R::descentIas>},
        {"startup fuel", textField<&R::startupFuel>},
        {"takeoff fuel", textField<&R::takeoffFuel>},
        {"cruise fuel", textField<&R::cruiseFuel>},
        {"fuel capacity", textField<&R::fuelCapacity>},
        {"forward limit", textField<&R::forwardLimit>},
        {"aft limit", textField<&R::aftLimit>},
        {"takeoff weight", textField<&R::takeoffWeight>},
        {"empty weight", textField<&R::emptyWeight>},
        {"moment", textField<&R::moment>},
        {"row 1", tableField<&R::row, 0>},
        {"row 2", tableField<&R::row, 1>},
        {"row 3", tableField<&R::row, 2>},
        {"row 4", tableField<&R::row, 3>},
        {"forward comp", textField<&R::forwardCompartment>},
        {"aft comp", textField<&R::aftCompartment>},
        {"fuel arm", textField<&R::fuelArm>},
        {"speed unit", speedUnitField},
        {"arm unit", armUnitField},
        {"ceiling", storedLater},
        {"cruise ias", storedLater},
    };
    return setters;
}

// Only these keys are required; an optional field that is absent keeps its value-initialised
// state.
void requireKeys(const Block& block) {
    static const std::set<std::string> required = {
        "n number",    "type",       "speed unit",  "ceiling",      "takeoff rate", "climb rate",
        "takeoff ias", "cruise ias", "descent ias", "takeoff fuel", "cruise fuel",  "arm unit"};
    for (const std::string& key : required)
        if (!block.values.count(key)) fail(block.firstLine, "the aircraft has no \"" + key + "\"");
}

void storeCruise(AircraftRecord& r, const Block& block) {
    // at() cannot throw here, because requireKeys has already checked both keys.
    const auto& ceiling = block.values.at("ceiling");
    const long ceilingFt = textToInt(ceiling.first);
    if (ceilingFt < 1000) fail(ceiling.second, "ceiling \"" + ceiling.first + "\"");
    const auto& cruise = block.values.at("cruise ias");
    storeCruiseSteps(r, cruise.first, ceilingFt, cruise.second);
}

AircraftRecord makeRecord(const Block& block) {
    // Missing keys are reported first, at the block's first line, before any unknown key or bad
    // value.
    requireKeys(block);
    AircraftRecord r{};
    for (const auto& [key, value] : block.values) {
        const auto setter = fieldSetters().find(key);
        // Among several unknown keys, the first in alphabetical order is the one reported.
        if (setter == fieldSetters().end()) fail(value.second, "unknown key \"" + key + "\"");
        setter->second(r, value.first, value.second, key);
    }
    storeCruise(r, block);
    return r;
}

}  // namespace

std::vector<AircraftRecord> parseAircraftTable(std::string_view text) {
    std::vector<AircraftRecord> records;
    Block block;
    long lineNumber = 0;
    // Empty blocks make no record, so repeated or leading blank lines are harmless.
    auto finish = [&] {
        if (!block.values.empty()) records.push_back(makeRecord(block));
        block = Block{};
    };
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = trim(text.substr(0, end));
        // The min handles a last line that has no newline.
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        // A comment line, even an indented one, is skipped without ending the current block.
        if (line.starts_with('#')) continue;
        if (line.empty()) {
            finish();
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) fail(lineNumber, "not \"key: value\"");
        const std::string key(trim(line.substr(0, colon)));
        if (block.values.empty()) block.firstLine = lineNumber;
        // emplace returns false on a duplicate key, and the first value stays.
        if (!block.values.emplace(key, std::pair{std::string(trim(line.substr(colon + 1))), lineNumber})
                 .second)
            fail(lineNumber, "\"" + key + "\" given twice");
    }
    // Ends the last block when the text has no trailing blank line.
    finish();
    return records;
}

}  // namespace korvelin
