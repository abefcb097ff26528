#pragma once
// The conversion between a stored navaid record and the navaid value the program works
// with: the one place that knows the record's type letters and text encodings.

#include <optional>
#include <string>
#include <string_view>

#include "storage/navaid.h"
#include "storage/navaid_record.h"

namespace korvelin {

// 'V', 'N', 'A', '*'; any other text is NavaidType::Unknown.
NavaidType navaidTypeOf(std::string_view typeCode);
// The stored letter of a type; empty for Unknown.
std::string_view typeLetter(NavaidType type);

// "13E" is 13 east; any letter other than E or e is west; an empty text is none.
std::optional<MagneticVariation> readVariationText(std::string_view text);
std::string variationText(const std::optional<MagneticVariation>& variation);

Navaid toNavaid(const NavaidRecord& record);
// The record of a navaid: every text cut to its field, the position encoded by
// writeNavaidPosition, TypeText set with TypeCode.
NavaidRecord toRecord(const Navaid& navaid);

}  // namespace korvelin
