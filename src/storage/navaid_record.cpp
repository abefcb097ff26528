#include "storage/navaid_record.h"

#include "storage/conversions.h"

namespace korvelin {

namespace {
std::string withoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// Characters from..to of s, 1-based and inclusive; out-of-range positions are skipped.
std::string characters(std::string_view s, long from, long to) {
    if (from < 1) from = 1;
    if (to > static_cast<long>(s.size())) to = static_cast<long>(s.size());
    if (to < from) return {};
    return std::string(s.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1)));
}
}  // namespace

std::string typeDescription(std::string_view typeCode) {
    if (typeCode == "*") return "VOR/NDB and Airport";
    if (typeCode == "V") return "VOR Only";
    if (typeCode == "A") return "Airport Only";
    if (typeCode == "N") return "NDB Only";
    return {};
}

void setTypeCode(NavaidRecord& record, std::string_view typeCode) {
    record.TypeCode = typeCode;
    record.TypeText = typeDescription(typeCode);
}

std::string navaidKey(const NavaidRecord& record) {
    return withoutBlanks(record.Ident.text() + record.Name.text() + record.State.text());
}

std::string updateKey(const NavaidRecord& record) {
    return upperAscii(record.Ident.text() + record.State.text() + record.TypeCode.text());
}

std::string listIdent(const NavaidRecord& record) {
    std::string ident = record.Ident.text();
    if (ident.size() < 3) ident.resize(3, ' ');
    return ident;
}

std::string navaidLine(const NavaidRecord& record) {
    // A short identifier is padded with blanks, so the name keeps its first letter.
    const std::string s = listIdent(record) + record.Name.text() + record.State.text() + record.TypeCode.text();
    const long n = static_cast<long>(s.size());
    std::string line =
        characters(s, 1, 3) + "  " + characters(s, 4, n - 3) + ", " + characters(s, n - 2, n - 1) + "  ";
    if (n > 0) line += typeDescription(s.substr(s.size() - 1));
    if (line.size() > 70) line.resize(70);
    return line;
}

std::string NavaidLineParts::key() const { return withoutBlanks(ident + name + state); }

NavaidLineParts splitNavaidLine(std::string_view line) {
    NavaidLineParts parts;
    parts.ident = characters(line, 1, 3);
    const std::size_t comma = line.find(", ");
    if (comma == std::string_view::npos) {
        parts.name = characters(line, 6, static_cast<long>(line.size()));
        return parts;
    }
    parts.name = characters(line, 6, static_cast<long>(comma));
    parts.state = characters(line, static_cast<long>(comma) + 3, static_cast<long>(comma) + 4);
    return parts;
}

}  // namespace korvelin
