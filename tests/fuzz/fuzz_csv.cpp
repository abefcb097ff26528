// The CSV reader on any text.
#include "fuzz_support.h"
#include "maintenance/csv_reader.h"

using namespace korvelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CsvTable table = parseCsv(fuzz::asText(data, size));
    // The names are looked up whether or not the parsed header holds them, so the absent-column
    // path runs too.
    for (const char* name : {"id", "ident", "frequency_mhz"}) (void)table.column(name);
    return 0;
}
