// ID_ENTRY: the identifier of a navaid (at most three characters) or an airport's
// four-character ICAO code.
#include "dialogs/route/lookup_dialogs.h"

namespace korvelin {

namespace {

using lookup_ids::kIdent;

// Four characters, so an ICAO code fits; shorter navaid identifiers pass as well.
constexpr std::size_t kIdentChars = kIcaoCodeChars;

class IdEntryDialog final : public ui::Dialog {
public:
    void setUp(ui::Controls& c) override {
        c.limitText(kIdent, kIdentChars);
        // OK starts disabled and notify enables it only while the field holds text, so an empty
        // identifier cannot be accepted.
        c.enable(ui::kOk, false);
    }
    void notify(ui::Controls& c, int id, ui::Event event) override {
        if (id == kIdent && event == ui::Event::TextChanged) c.enable(ui::kOk, !c.text(kIdent).empty());
    }
    bool canClose(ui::Controls& c) override {
        // Reads at most kIdentChars characters, the same limit the edit field has.
        ident_ = c.text(kIdent, kIdentChars);
        return true;
    }
    const std::string& ident() const { return ident_; }

private:
    std::string ident_;
};

}  // namespace

const ui::DialogTemplate& idEntryTemplate() {
    static const ui::DialogTemplate kTemplate{
        "ID_ENTRY",
        "ID ENTRY",
        {
            ui::row({ui::label("&ID:"), ui::edit(kIdent).capitals().limit(kIdentChars).width(5)}),
            ui::buttons({ui::okButton(), ui::cancelButton()}),
        }};
    return kTemplate;
}

std::optional<std::string> runIdEntry(ui::Toolkit& toolkit, ui::Owner owner) {
    IdEntryDialog dialog;
    // Cancel gives nothing; OK gives the text read in canClose.
    if (toolkit.runDialog(owner, idEntryTemplate(), dialog) != ui::kOk) return std::nullopt;
    return dialog.ident();
}

}  // namespace korvelin
