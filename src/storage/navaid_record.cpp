/*
 * Builds the texts that name a navaid from its record: the blank-free NavaidKey, the upper-cased
 * UpdateKey, and the padded one-line list text. It also sets the type code together with its
 * stored description.
 */
#include "storage/navaid_record.h"

#include "storage/conversions.h"
#include "storage/navaid_conversion.h"

namespace korvelin {

namespace {
std::string withoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// Characters from..to of s, 1-based and inclusive; out-of-range positions are skipped.
std::string characters(std::string_view s, long from, long to) {
    // Clamping lets callers pass positions beyond a short text: characters("ABC", 2, 5) gives
    // "BC", and a range whose end falls below its start gives an empty text.
    if (from < 1) from = 1;
    if (to > static_cast<long>(s.size())) to = static_cast<long>(s.size());
    if (to < from) return {};
    return std::string(s.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1)));
}
}  // namespace

std::string typeDescription(std::string_view typeCode) { return typeDescription(navaidTypeOf(typeCode)); }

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
    // The slices treat the last three characters as a two-character state and a one-character type
    // code. For "FD " + "BRANTFORD" + "ON" + "N" (15 long), they give "FD ", "BRANTFORD" and "ON",
    // and the final "N" gives "NDB Only".
    std::string line =
        characters(s, 1, 3) + "  " + characters(s, 4, n - 3) + ", " + characters(s, n - 2, n - 1) + "  ";
    if (n > 0) line += typeDescription(s.substr(s.size() - 1));
    if (line.size() > 70) line.resize(70);
    return line;
}

}  // namespace korvelin
