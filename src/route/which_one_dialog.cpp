// WHICH_ONE: the navaids that share the typed identifier, one line each.
#include "route/lookup_dialogs.h"

namespace korvelin {

namespace {

using lookup_ids::kMatches;

class WhichOneDialog final : public ui::Dialog {
public:
    explicit WhichOneDialog(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    void setUp(ui::Controls& c) override { c.addLines(kMatches, lines_); }
    bool canClose(ui::Controls& c) override {
        chosen_ = c.selectedIndex(kMatches);
        return chosen_.has_value();
    }
    std::optional<std::size_t> chosen() const { return chosen_; }

private:
    std::vector<std::string> lines_;
    std::optional<std::size_t> chosen_;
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
    WhichOneDialog dialog(navaidLines(matches));
    if (toolkit.runDialog(owner, whichOneTemplate(), dialog) != ui::kOk) return std::nullopt;
    return matches.at(*dialog.chosen());
}

}  // namespace korvelin
