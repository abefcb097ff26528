// A navaid letter file: the snapshot reads it and answers every lookup; each record's
// NavaidLine is built, and each record is converted to a navaid value and back.
#include "fuzz_support.h"
#include "storage/io_error.h"
#include "storage/navaid_conversion.h"
#include "storage/navaid_record.h"
#include "storage/navaid_snapshot.h"

using namespace korvelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchDir home;
    const std::string_view input = fuzz::asText(data, size);
    // The whole input becomes K.IDX, the only file this target writes into its home directory.
    fuzz::writeFile(home.file("K.IDX"), input);
    // IoError is the accepted refusal when the letter file cannot be loaded.
    try {
        const NavaidSnapshot navaids = NavaidSnapshot::load(home.path());
        // Each entry's own identifier, state, keys and position are fed back as lookup arguments,
        // so every lookup runs with a key that can match.
        for (const NavaidEntry& entry : navaids.all()) {
            // The record is fetched through the entry's ref, so navaidLine is built from both the
            // record and the entry for the same navaid.
            const NavaidRecord& r = navaids.record(entry.ref);
            (void)navaidLine(r);
            (void)navaidLine(entry);
            (void)toRecord(entry.navaid());
            (void)navaids.findByIdent(r.Ident.view());
            (void)navaids.findByIdent(r.Ident.view(), true);
            (void)navaids.findFirstWithIdent(r.Ident.view());
            (void)navaids.findByKey(navaidKey(r));
            (void)navaids.findByUpdateKey('K', updateKey(r));
            (void)navaids.findByState(r.State.view());
            (void)typeDescription(r.TypeCode.view());
            // A box one degree wide on each side of the entry's position, which must at least hold
            // that entry.
            const Position p = entry.position;
            (void)navaids.insideBox(
                {p.latitudeDeg - 1, p.latitudeDeg + 1, p.longitudeWestDeg - 1, p.longitudeWestDeg + 1});
        }
        (void)navaids.insideBox({-90, 90, -180, 180});
        (void)navaids.findByKey(input.substr(0, 30));
    } catch (const IoError&) {
    }
    return 0;
}
