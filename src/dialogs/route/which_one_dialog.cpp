// WHICH_ONE: the navaids that share the typed identifier, one line each.
#include "dialogs/route/lookup_dialogs.h"

namespace korvelin {

namespace {

using lookup_ids::kMatches;

// Shows a fixed set of matches once, when the dialog opens; unlike the state dialog, no command
// refills the list.
class WhichOneDialog final : public ui::Dialog {
public:
    explicit WhichOneDialog(const std::vector<NavaidEntry>& matches) : matches_(matches) {}

    // The matches appear in the order the caller gives them.
    void setUp(ui::Controls& c) override { list_.show(c, matches_); }
    bool canClose(ui::Controls& c) override { return list_.choose(c); }
    std::optional<NavaidEntry> chosen() const { return list_.chosen(); }

private:
    // Held by reference to the caller's vector, which must stay alive while the dialog runs; the
    // parameter of runWhichOne does.
    const std::vector<NavaidEntry>& matches_;
    NavaidList list_{kMatches};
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

std::optional<NavaidEntry> runWhichOne(ui::Toolkit& toolkit, ui::Owner owner,
                                       const std::vector<NavaidEntry>& matches) {
    WhichOneDialog dialog(matches);
    // Cancel or any other non-OK result gives nothing; only OK returns the line the list accepted.
    if (toolkit.runDialog(owner, whichOneTemplate(), dialog) != ui::kOk) return std::nullopt;
    return dialog.chosen();
}

}  // namespace korvelin
