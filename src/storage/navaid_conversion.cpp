/*
 * Translates between the stored NavaidRecord, whose fields are fixed-width texts, and the Navaid
 * value. The type letter maps to NavaidType and back, and the magnetic variation text maps to an
 * optional magnitude with a direction and back. The position goes through readNavaidPosition and
 * writeNavaidPosition. toNavaid and toRecord copy the remaining texts field by field, so a field
 * added to one side must be added to the other.
 */
#include "storage/navaid_conversion.h"

#include "storage/conversions.h"

namespace korvelin {

// Matching is exact and case-sensitive, so "v" or "VOR" both give Unknown.
NavaidType navaidTypeOf(std::string_view typeCode) {
    if (typeCode == "V") return NavaidType::Vor;
    if (typeCode == "N") return NavaidType::Ndb;
    if (typeCode == "A") return NavaidType::Airport;
    if (typeCode == "*") return NavaidType::VorNdbWithAirport;
    return NavaidType::Unknown;
}

std::string_view typeLetter(NavaidType type) {
    switch (type) {
        case NavaidType::Vor: return "V";
        case NavaidType::Ndb: return "N";
        case NavaidType::Airport: return "A";
        case NavaidType::VorNdbWithAirport: return "*";
        case NavaidType::Unknown: break;
    }
    return "";  // empty, but with characters to copy from
}

std::optional<MagneticVariation> readVariationText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    MagneticVariation variation;
    // Every character but the last is the magnitude and the last gives the direction: "13E" gives
    // 13 east, and "7W" gives 7 west.
    variation.magnitudeDeg = textToInt(text.substr(0, text.size() - 1));
    variation.east = text.back() == 'E' || text.back() == 'e';
    return variation;
}

std::string variationText(const std::optional<MagneticVariation>& variation) {
    // No variation writes an empty text, which readVariationText reads back as none, so the round
    // trip keeps the absence.
    if (!variation) return {};
    return intToText(variation->magnitudeDeg) + (variation->east ? "E" : "W");
}

Navaid toNavaid(const NavaidRecord& record) {
    Navaid navaid;
    navaid.key = navaidKey(record);
    navaid.ident = record.Ident.text();
    navaid.name = record.Name.text();
    navaid.type = navaidTypeOf(record.TypeCode.view());
    navaid.state = record.State.text();
    navaid.position = readNavaidPosition(record);
    navaid.elevation = record.Elevation.text();
    navaid.variation = readVariationText(record.MagVar.view());
    // The navaid's array sizes bound these loops, so they must not exceed the record's 6 runway,
    // 14 frequency and 6 ILS slots.
    for (std::size_t k = 0; k < navaid.runways.size(); ++k) navaid.runways[k] = record.Runway[k].text();
    for (std::size_t k = 0; k < navaid.frequencies.size(); ++k) navaid.frequencies[k] = record.Freq[k].text();
    for (std::size_t k = 0; k < navaid.ils.size(); ++k) navaid.ils[k] = record.Ils[k].text();
    navaid.scenery = record.Scenery.text();
    navaid.comments = record.Comments.text();
    return navaid;
}

NavaidRecord toRecord(const Navaid& navaid) {
    NavaidRecord record{};
    record.Ident = navaid.ident;
    record.Name = navaid.name;
    // setTypeCode writes TypeText as well. An Unknown type stores an empty code and an empty
    // description.
    setTypeCode(record, typeLetter(navaid.type));
    record.State = navaid.state;
    writeNavaidPosition(record, navaid.position);
    record.MagVar = variationText(navaid.variation);
    record.Elevation = navaid.elevation;
    for (std::size_t k = 0; k < navaid.runways.size(); ++k) record.Runway[k] = navaid.runways[k];
    for (std::size_t k = 0; k < navaid.frequencies.size(); ++k) record.Freq[k] = navaid.frequencies[k];
    for (std::size_t k = 0; k < navaid.ils.size(); ++k) record.Ils[k] = navaid.ils[k];
    record.Scenery = navaid.scenery;
    record.Comments = navaid.comments;
    return record;
}

}  // namespace korvelin
