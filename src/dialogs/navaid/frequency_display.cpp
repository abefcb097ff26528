// One dialog fills both frequency displays: each navaid's column by its own control ids.
#include "dialogs/navaid/frequency_display.h"

#include <array>
#include <vector>

#include "storage/frequency_slots.h"

namespace korvelin {

namespace {

// The control ids of one navaid's column: its identifier (none in FREQ_DISPLAY2), the
// text of each frequency kind (by FrequencyKind) and the first of its six ILS lines.
struct FrequencyColumn {
    // Pair columns use ui::kNoId here, and setUp then writes no identifier.
    int ident;
    // Indexed by the value of FrequencyKind, so the order of the initialisers must follow the
    // enumeration's order.
    std::array<int, kFrequencyKinds> kinds;
    // ILS line k, counting from 0, goes to control firstIls + k.
    int firstIls;
};

// Built once at compile time from the FREQ_DISPLAY ids.
constexpr FrequencyColumn kSingleColumn = [] {
    using namespace freq_display_ids;
    return FrequencyColumn{
        kIdent,
        {kAtis, kClearance, kGround, kTower, kUnicom, kFss, kDeparture, kApproach, kVor, kNdb},
        kFirstIls};
}();

// A FREQ_DISPLAY2 column with every id shifted by o. Offset 0 gives the current navaid's controls,
// and o = kNewOffset gives, for example, the new navaid's ATIS at kAtis + kNewOffset.
constexpr FrequencyColumn pairColumn(int o) {
    using namespace freq_display2_ids;
    return FrequencyColumn{ui::kNoId,
                           {kAtis + o, kClearance + o, kGround + o, kTower + o, kUnicom + o, kFss + o,
                            kDeparture + o, kApproach + o, kVor + o, kNdb + o},
                           kIlsFirst + o};
}

class FrequencyDisplayDialog final : public ui::Dialog {
public:
    // Only a pointer to the navaid is kept, so it must outlive the dialog's run. Columns are
    // filled in the order of the show calls.
    void show(const FrequencyColumn& column, const Navaid& navaid) { columns_.push_back({column, &navaid}); }

    void setUp(ui::Controls& c) override {
        for (const auto& [ids, navaid] : columns_) {
            if (ids.ident != ui::kNoId) c.setText(ids.ident, navaid->ident);
            // Each kind listed in frequencySlotTable gets its text from frequencyText, and a kind
            // missing from the table leaves its control untouched.
            for (const FrequencySlots& slots : frequencySlotTable())
                c.setText(ids.kinds[static_cast<std::size_t>(slots.kind)],
                          frequencyText(*navaid, slots.kind));
            // One control is written for each entry of the navaid's ils list, starting at the
            // column's first ILS id.
            for (std::size_t k = 0; k < navaid->ils.size(); ++k)
                c.setText(ids.firstIls + static_cast<int>(k), navaid->ils[k]);
        }
    }

private:
    struct Shown {
        FrequencyColumn ids;
        const Navaid* navaid;
    };
    std::vector<Shown> columns_;
};

ui::ControlDef value(int id) { return ui::text(id).width(16); }

// Both columns of FREQ_DISPLAY2 share this layout, with every id shifted by o so that
// pairColumn(o) addresses the same controls.
ui::ControlDef pairColumnControls(const std::string& title, int o) {
    using namespace freq_display2_ids;
    return ui::frame(
        ui::kNoId, title,
        {
            ui::row({ui::label("ATIS:"), ui::text(kAtis + o).width(15)}),
            ui::frame(ui::kNoId, "Communication",
                      {ui::label("Clearance:"), ui::text(kClearance + o).width(15), ui::label("Ground:"),
                       ui::text(kGround + o).width(6), ui::label("Tower:"), ui::text(kTower + o).width(6),
                       ui::label("Departure:"), ui::text(kDeparture + o).width(15), ui::label("Approach:"),
                       ui::text(kApproach + o).width(15), ui::label("Unicom:"),
                       ui::text(kUnicom + o).width(6), ui::label("FSS:"), ui::text(kFss + o).width(6)},
                      2),
            ui::frame(ui::kNoId, "Navigation",
                      {ui::label("VOR:"), ui::text(kVor + o).width(6), ui::label("NDB:"),
                       ui::text(kNdb + o).width(6)},
                      2),
            // Filled row by row: ILS 1 to 3 down the left, 4 to 6 down the right.
            ui::frame(ui::kNoId, "ILS",
                      {ui::text(kIlsFirst + o).width(20), ui::text(kIlsFirst + 3 + o).width(20),
                       ui::text(kIlsFirst + 1 + o).width(20), ui::text(kIlsFirst + 4 + o).width(20),
                       ui::text(kIlsFirst + 2 + o).width(20), ui::text(kIlsFirst + 5 + o).width(20)},
                      2),
        });
}

}  // namespace

const ui::DialogTemplate& freqDisplayTemplate() {
    using namespace freq_display_ids;
    // Built on the first call and shared by every later FREQ_DISPLAY run.
    static const ui::DialogTemplate kTemplate{
        "FREQ_DISPLAY",
        "FREQUENCIES",
        {
            ui::text(kIdent).centred(),
            ui::frame(ui::kNoId, "Communication",
                      {ui::grid(2, {ui::label("ATIS:"), value(kAtis), ui::label("Clearance:"),
                                    value(kClearance), ui::label("Ground:"), value(kGround),
                                    ui::label("Tower:"), value(kTower), ui::label("Unicom:"), value(kUnicom),
                                    ui::label("FSS:"), value(kFss), ui::label("Departure:"),
                                    value(kDeparture), ui::label("Approach:"), value(kApproach)})}),
            ui::frame(ui::kNoId, "Navigation",
                      {ui::grid(2, {ui::label("VOR:"), value(kVor), ui::label("NDB:"), value(kNdb)})}),
            ui::frame(ui::kNoId, "ILS",
                      {ui::grid(2, {ui::text(kFirstIls).width(20), ui::text(kFirstIls + 1).width(20),
                                    ui::text(kFirstIls + 2).width(20), ui::text(kFirstIls + 3).width(20),
                                    ui::text(kFirstIls + 4).width(20), ui::text(kFirstIls + 5).width(20)})}),
            ui::buttons({ui::okButton()}),
        }};
    return kTemplate;
}

const ui::DialogTemplate& freqDisplay2Template() {
    static const ui::DialogTemplate kTemplate{
        "FREQ_DISPLAY2",
        "FREQUENCIES",
        {
            ui::row({pairColumnControls("Current Navaid", 0),
                     pairColumnControls("New Navaid", freq_display2_ids::kNewOffset)}),
            ui::buttons({ui::okButton()}),
        }};
    return kTemplate;
}

// One column with the identifier, filled by the ids of kSingleColumn.
void runFreqDisplay(ui::Toolkit& toolkit, ui::Owner owner, const Navaid& navaid) {
    FrequencyDisplayDialog dialog;
    dialog.show(kSingleColumn, navaid);
    toolkit.runDialog(owner, freqDisplayTemplate(), dialog);
}

// The current navaid fills the left column and the found one the right. Because their ids differ
// by kNewOffset, the two show calls cannot overwrite each other's controls.
void runFreqDisplay2(ui::Toolkit& toolkit, ui::Owner owner, const Navaid& current, const Navaid& found) {
    FrequencyDisplayDialog dialog;
    dialog.show(pairColumn(0), current);
    dialog.show(pairColumn(freq_display2_ids::kNewOffset), found);
    toolkit.runDialog(owner, freqDisplay2Template(), dialog);
}

}  // namespace korvelin
