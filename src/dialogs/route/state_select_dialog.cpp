// STATE_SELECT: the navaids of one state; "Select" fills the list again for the state typed.
#include "dialogs/route/lookup_dialogs.h"

namespace korvelin {

namespace {

using namespace lookup_ids;

// The edit box is limited to two characters, and the same count bounds the text read back, so
// findByState gets at most two characters.
constexpr std::size_t kStateChars = 2;

class StateSelectDialog final : public ui::Dialog {
public:
    explicit StateSelectDialog(const NavaidSnapshot& navaids) : navaids_(navaids) {}

    void setUp(ui::Controls& c) override { c.limitText(kState, kStateChars); }

    // Only the Select button is handled. The list is cleared before the new matches are shown, so
    // a second Select replaces the first one's lines instead of adding to them.
    void command(ui::Controls& c, int id) override {
        if (id != kSelect) return;
        c.clearList(kStateList);
        list_.show(c, navaids_.findByState(c.text(kState, kStateChars)));
    }

    // The dialog closes only when list_.choose(c) returns true; chosen() then gives that entry.
    bool canClose(ui::Controls& c) override { return list_.choose(c); }
    std::optional<NavaidEntry> chosen() const { return list_.chosen(); }

private:
    // Held by reference, so the snapshot must outlive the dialog; runStateSelect keeps both within
    // one call.
    const NavaidSnapshot& navaids_;
    NavaidList list_{kStateList};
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

std::optional<NavaidEntry> runStateSelect(ui::Toolkit& toolkit, ui::Owner owner,
                                          const NavaidSnapshot& navaids) {
    StateSelectDialog dialog(navaids);
    // Any result other than OK gives nothing, even when a line was selected.
    if (toolkit.runDialog(owner, stateSelectTemplate(), dialog) != ui::kOk) return std::nullopt;
    return dialog.chosen();
}

}  // namespace korvelin
