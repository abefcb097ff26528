// The "Navaid Database" commands Add, Edit and Delete.
#include "dialogs/maintenance/navaid_entry_dialogs.h"
#include "storage/directory_lock.h"

namespace korvelin {

namespace {

// The chosen navaid's record is no longer where the lookup found it.
void reportGone(ui::Toolkit& toolkit, ui::Owner owner, const Navaid& chosen, const char* caption) {
    toolkit.message(owner, navaidLine(chosen) + "\n\nis no longer in the navaid database. Nothing was changed.",
                    caption);
}

}  // namespace

void runNavaidAdd(ui::Toolkit& toolkit, ui::Owner owner, LoadedNavaids& loaded, const std::string& homeDirectory,
                  NavaidEntryTexts& texts) {
    texts.clear();
    runNavaidEntry(toolkit, owner, loaded.at(homeDirectory), texts, std::nullopt);
}

void runNavaidEdit(ui::Toolkit& toolkit, ui::Owner owner, LoadedNavaids& loaded, const std::string& homeDirectory,
                   NavaidState& current, NavaidEntryTexts& texts) {
    texts.clear();
    const std::optional<ChosenNavaid> chosen = runNavaidSelect(toolkit, owner, loaded.at(homeDirectory), current);
    if (!chosen) return;
    // The database is brought up to date again, as the files may have changed while the
    // user chose (another copy of the program, korvelin-cli); the record is found by the
    // key of the record the lookup chose (never by taking its list line apart), in its file.
    NavaidSnapshot& navaids = loaded.at(homeDirectory);
    const std::optional<NavaidRef> edited = findNavaidToEdit(navaids, chosen->ref.letter, chosen->navaid.key);
    if (!edited) {
        reportGone(toolkit, owner, chosen->navaid, "NAVAID ENTRY");
        return;
    }
    runNavaidEntry(toolkit, owner, navaids, texts, edited);
}

void runNavaidDelete(ui::Toolkit& toolkit, ui::Owner owner, LoadedNavaids& loaded,
                     const std::string& homeDirectory, NavaidState& current) {
    const std::optional<ChosenNavaid> chosen = runNavaidSelect(toolkit, owner, loaded.at(homeDirectory), current);
    if (!chosen) return;
    if (toolkit.message(owner, deleteConfirmationText(current.currentLine), "Delete Navaid",
                        ui::MessageButtons::YesNo, ui::MessageIcon::Question) != ui::MessageResult::Yes)
        return;
    NavaidSnapshot& navaids = loaded.at(homeDirectory);  // as it is now, see Edit
    try {
        if (deleteNavaid(navaids, chosen->ref.letter, chosen->navaid.key) == 0)
            reportGone(toolkit, owner, chosen->navaid, "Delete Navaid");
    } catch (const DirectoryBusy& busy) {
        toolkit.message(owner, std::string(busy.what()) + "\n\nNothing was deleted.", "Delete Navaid");
    }
}

}  // namespace korvelin
