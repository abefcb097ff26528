// WHICH_ONE: the navaids that share the typed identifier, one line each.
#include "route/lookup_dialogs.h"

namespace korvelin {

namespace {

using lookup_ids::kMatches;

// Each line's data is its index into matches_, which is how canClose maps a selection back to a
// navaid.
class WhichOneDialog final : public ui::Dialog {
public:
    explicit WhichOneDialog(const std::vector<NavaidEntry>& matches) : matches_(matches) {}

    // The list is filled once, when the dialog opens; it never changes afterwards.
    void setUp(ui::Controls& c) override { c.addLinesWithData(kMatches, navaidListLines(matches_)); }
    // Closing with OK needs a selected line; without one the dialog stays open and chosen_ stays
    // empty.
    bool canClose(ui::Controls& c) override {
        const std::optional<std::size_t> match = c.selectedData(kMatches);
        if (match) chosen_ = matches_.at(*match);
        return match.has_value();
    }
    std::optional<NavaidEntry> chosen() const { return chosen_; }

private:
    // Only a reference is kept: the caller's vector must outlive the dialog, as it does in
    // runWhichOne where the dialog is local.
    const std::vector<NavaidEntry>& matches_;
    std::optional<NavaidEntry> chosen_;
};

}  // namespace

const ui::DialogTemplate& whichOneTemplate() {
    static const ui::DialogTemplate kTemplate{"WHICH_ONE",
                                              "WHICH ONE?",
                                              {
                                                  ui::listBox(kMatches).width(52),
                                                  ui::buttons({ui::okButton(), ui::cancelButton()}),
                                              }};
    return kTemplate;
}

// Gives nullopt on Cancel, otherwise the navaid of the line selected.
std::optional<NavaidEntry> runWhichOne(ui::Toolkit& toolkit, ui::Owner owner,
                                       const std::vector<NavaidEntry>& matches) {
    WhichOneDialog dialog(matches);
    if (toolkit.runDialog(owner, whichOneTemplate(), dialog) != ui::kOk) return std::nullopt;
    return dialog.chosen();
}

}  // namespace korvelin
