// STATE_SELECT: the navaids of one state; "Select" fills the list again for the state typed.
#include "route/lookup_dialogs.h"

namespace korvelin {

namespace {

using namespace lookup_ids;

// State codes are two letters. The edit box limit and the text read back both use this.
constexpr std::size_t kStateChars = 2;

class StateSelectDialog final : public ui::Dialog {
public:
    explicit StateSelectDialog(const NavaidSnapshot& navaids) : navaids_(navaids) {}

    void setUp(ui::Controls& c) override { c.limitText(kState, kStateChars); }

    void command(ui::Controls& c, int id) override {
        if (id != kSelect) return;
        c.clearList(kStateList);
        // The list is emptied first and shown_ is replaced with the new state's navaids. This
        // keeps each line's data a valid index into shown_. Lookup ignores letter case.
        shown_ = navaids_.findByState(c.text(kState, kStateChars));
        c.addLinesWithData(kStateList, navaidListLines(shown_));
    }

    // OK is refused while no line is selected. chosen_ is set only when the dialog is allowed to
    // close.
    bool canClose(ui::Controls& c) override {
        const std::optional<std::size_t> shown = c.selectedData(kStateList);
        if (!shown) return false;
        chosen_ = shown_.at(*shown);
        return true;
    }
    std::optional<NavaidEntry> chosen() const { return chosen_; }

private:
    const NavaidSnapshot& navaids_;
    std::vector<NavaidEntry> shown_;  // the navaids listed; each line carries its number here
    std::optional<NavaidEntry> chosen_;
};

}  // namespace

const ui::DialogTemplate& stateSelectTemplate() {
    static const ui::DialogTemplate kTemplate{
        "STATE_SELECT",
        "NAVAID SELECT BY STATE",
        {
            ui::row({ui::label("S&tate"), ui::edit(kState).capitals().limit(kStateChars).width(4),
                     ui::button(kSelect, "&Select")}),
            ui::listBox(kStateList).width(52),
            ui::buttons({ui::okButton(), ui::cancelButton()}),
        }};
    return kTemplate;
}

// Cancel, or any result other than kOk, gives nullopt even if a line was selected.
std::optional<NavaidEntry> runStateSelect(ui::Toolkit& toolkit, ui::Owner owner,
                                          const NavaidSnapshot& navaids) {
    StateSelectDialog dialog(navaids);
    if (toolkit.runDialog(owner, stateSelectTemplate(), dialog) != ui::kOk) return std::nullopt;
    return dialog.chosen();
}

}  // namespace korvelin
