// The route file readers (X-Plane .fms, MSFS .pln, GPX). The first byte picks the name
// the file is read under: .fms, .pln, .gpx, or none (the format told by the contents).
#include "exchange/exchange_error.h"
#include "exchange/exchange_formats.h"
#include "fuzz_support.h"

using namespace korvelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char* const names[] = {"route.fms", "route.pln", "route.gpx", "route"};
    try {
        (void)parseRouteFile(fuzz::asText(data + 1, size - 1), names[data[0] % 4]);
    } catch (const ExchangeError&) {
    }
    return 0;
}
