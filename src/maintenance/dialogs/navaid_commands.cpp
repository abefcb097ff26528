// The "Navaid Database" commands Add, Edit and Delete.
#include "maintenance/dialogs/navaid_entry_dialogs.h"
#include "storage/directory_lock.h"

namespace korvelin {

namespace {

// The chosen navaid's record is no longer where the lookup found it.
void reportGone(ui::Toolkit& toolkit, ui::Owner owner, const Navaid& chosen, const char* caption) {
    toolkit.message(owner, navaidLine(chosen) + "\r\ris no longer in the navaid database. Nothing was changed.",
                    caption);
}

}  // namespace

void runNavaidAdd(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                  NavaidEntryTexts& texts) {
    texts.clear();
    NavaidSnapshot navaids = NavaidSnapshot::load(homeDirectory);
    runNavaidEntry(toolkit, owner, navaids, texts, std::nullopt);
}

void runNavaidEdit(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                   NavaidState& current, NavaidEntryTexts& texts) {
    texts.clear();
    NavaidSnapshot navaids = NavaidSnapshot::load(homeDirectory);
    const std::optional<ChosenNavaid> chosen = runNavaidSelect(toolkit, owner, navaids, current);
    if (!chosen) return;
    // The database is read again, as the files may have changed while the user chose
    // (another copy of the program, korvelin-cli); the record is found by the key of the
    // record the lookup chose (never by taking its list line apart), in its file.
    navaids = NavaidSnapshot::load(homeDirectory);
    const std::optional<NavaidRef> edited = findNavaidToEdit(navaids, chosen->ref.letter, chosen->navaid.key);
    if (!edited) {
        reportGone(toolkit, owner, chosen->navaid, "NAVAID ENTRY");
        return;
    }
    runNavaidEntry(toolkit, owner, navaids, texts, edited);
}

void runNavaidDelete(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                     NavaidState& current) {
    NavaidSnapshot navaids = NavaidSnapshot::load(homeDirectory);
    const std::optional<ChosenNavaid> chosen = runNavaidSelect(toolkit, owner, navaids, current);
    if (!chosen) return;
    if (toolkit.message(owner, deleteConfirmationText(current.currentLine), "Delete Navaid",
                        ui::MessageButtons::YesNo, ui::MessageIcon::Question) != ui::MessageResult::Yes)
        return;
    navaids = NavaidSnapshot::load(homeDirectory);  // as it is now, see Edit
    try {
        if (deleteNavaid(navaids, chosen->ref.letter, chosen->navaid.key) == 0)
            reportGone(toolkit, owner, chosen->navaid, "Delete Navaid");
    } catch (const DirectoryBusy& busy) {
        toolkit.message(owner, std::string(busy.what()) + "\r\rNothing was deleted.", "Delete Navaid");
    }
}

}  // namespace korvelin
