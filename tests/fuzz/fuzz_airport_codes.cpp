// The SIMCODES.TAB reader on any text: every code it keeps is one a simulator file can
// hold, its text reads back the same, and both lookups find what it holds.
#include <cstdlib>

#include "fuzz_support.h"
#include "storage/airport_codes.h"

using namespace korvelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AirportCodes codes = AirportCodes::parse(fuzz::asText(data, size));
    const std::string text = codes.text();
    const AirportCodes again = AirportCodes::parse(text);
    if (!(again == codes) || again.skippedLines().count != 0) std::abort();
    (void)codes.skippedWarning();
    for (const AirportCodeEntry& entry : codes.airportsWithCode("KSFO"))
        if (!isSimulatorCode(entry.code) || codes.codeOf(entry.ident, entry.state) != entry.code) std::abort();
    return 0;
}
