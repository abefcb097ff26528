#include "storage/navaid.h"

#include "storage/conversions.h"

namespace korvelin {

namespace {
// Characters from..to of s, 1-based and inclusive; out-of-range positions are skipped.
std::string characters(std::string_view s, long from, long to) {
    if (from < 1) from = 1;
    if (to > static_cast<long>(s.size())) to = static_cast<long>(s.size());
    if (to < from) return {};
    return std::string(s.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1)));
}

// The one character a list line counts for the type: a navaid of unknown type counts
// as one of no description.
char typeCharacter(NavaidType type) {
    switch (type) {
        case NavaidType::Vor: return 'V';
        case NavaidType::Ndb: return 'N';
        case NavaidType::Airport: return 'A';
        case NavaidType::VorNdbWithAirport: return '*';
        case NavaidType::Unknown: break;
    }
    return ' ';
}
}  // namespace

std::string typeDescription(NavaidType type) {
    switch (type) {
        case NavaidType::VorNdbWithAirport: return "VOR/NDB and Airport";
        case NavaidType::Vor: return "VOR Only";
        case NavaidType::Airport: return "Airport Only";
        case NavaidType::Ndb: return "NDB Only";
        case NavaidType::Unknown: break;
    }
    return {};
}

int Navaid::elevationFt() const { return textToInt(elevation); }

std::string listIdent(const Navaid& navaid) {
    std::string ident = navaid.ident;
    if (ident.size() < 3) ident.resize(3, ' ');
    return ident;
}

std::string navaidLine(const Navaid& navaid) {
    return navaidLine(navaid.ident, navaid.name, navaid.state, navaid.type);
}

std::string navaidLine(std::string_view ident, std::string_view name, std::string_view state, NavaidType type) {
    // Identifier, name, state and type run together and are cut at fixed places: a
    // short identifier is padded with blanks so the name keeps its first letter.
    std::string s(ident);
    if (s.size() < 3) s.resize(3, ' ');
    s.append(name).append(state).push_back(typeCharacter(type));
    const long n = static_cast<long>(s.size());
    std::string line =
        characters(s, 1, 3) + "  " + characters(s, 4, n - 3) + ", " + characters(s, n - 2, n - 1) + "  ";
    line += typeDescription(type);
    if (line.size() > 70) line.resize(70);
    return line;
}

}  // namespace korvelin
