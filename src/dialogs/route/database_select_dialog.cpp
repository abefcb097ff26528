// DATABASE_SELECT: every navaid of the database, "0.IDX" first and "Z.IDX" last.
#include "dialogs/route/lookup_dialogs.h"

namespace korvelin {

namespace {

using lookup_ids::kDatabaseList;

// Shows every navaid of the snapshot in one list; OK closes only when a line is selected, and that
// line's entry becomes chosen().
class DatabaseSelectDialog final : public ui::Dialog {
public:
    explicit DatabaseSelectDialog(const NavaidSnapshot& navaids) : navaids_(navaids) {}

    void setUp(ui::Controls& c) override { list_.show(c, navaids_.all()); }
    // Returning false keeps the dialog open while no line is selected.
    bool canClose(ui::Controls& c) override { return list_.choose(c); }
    std::optional<NavaidEntry> chosen() const { return list_.chosen(); }

private:
    const NavaidSnapshot& navaids_;
    NavaidList list_{kDatabaseList};
};

}  // namespace

const ui::DialogTemplate& databaseSelectTemplate() {
    static const ui::DialogTemplate kTemplate{"DATABASE_SELECT",
                                              "NAVAID SELECT BY DATABASE",
                                              {
                                                  ui::listBox(kDatabaseList).width(52),
                                                  ui::buttons({ui::okButton(), ui::cancelButton()}),
                                              }};
    return kTemplate;
}

std::optional<NavaidEntry> runDatabaseSelect(ui::Toolkit& toolkit, ui::Owner owner,
                                             const NavaidSnapshot& navaids) {
    DatabaseSelectDialog dialog(navaids);
    // Any result other than kOk gives nothing; only after OK does chosen() hold the entry taken in
    // canClose.
    if (toolkit.runDialog(owner, databaseSelectTemplate(), dialog) != ui::kOk) return std::nullopt;
    return dialog.chosen();
}

}  // namespace korvelin
