// SETUP2: the directories of the current and the new navaid database.
#include <filesystem>
#include <system_error>

#include "dialogs/maintenance/navaid_update_dialogs.h"
#include "storage/data_paths.h"
#include "codepage/windows1252.h"

namespace korvelin {

namespace {

using namespace update_setup_ids;

// Typed text is in the program's character set; file names are UTF-8.
std::string toFileSystemName(std::string_view typed) {
    std::string utf8;
    for (const char c : typed) {
        const char32_t u = windows1252ToUnicode(static_cast<unsigned char>(c));
        if (u < 0x80) {
            utf8 += static_cast<char>(u);
        } else if (u < 0x800) {
            utf8 += static_cast<char>(0xC0 | (u >> 6));
            utf8 += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (u >> 12));
            utf8 += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return utf8;
}

class UpdateSetupDialog final : public ui::Dialog {
public:
    explicit UpdateSetupDialog(ui::Toolkit& toolkit) : toolkit_(toolkit) {}

    // Both paths are tested, so two messages can follow each other.
    bool canClose(ui::Controls& c) override {
        const std::optional<std::string> current = accept(c, kCurrentPath);
        const std::optional<std::string> newer = accept(c, kNewPath);
        if (!current || !newer) return false;
        directories_ = UpdateDirectories{*current, *newer};
        return true;
    }

    std::optional<UpdateDirectories> directories_;

private:
    // The directory named in the box, ending in '/'; a path that is not an existing
    // directory (a plain file included) is "not found".
    std::optional<std::string> accept(ui::Controls& c, int id) {
        const std::string typed = c.text(id);
        const std::string path = toFileSystemName(typed);
        std::error_code error;
        if (!path.empty() && std::filesystem::is_directory(path, error)) return withTrailingSlash(path);
        toolkit_.message(c.owner(), "'" + typed + "' was not found.\n\nPlease try again.", "PATH NOT FOUND");
        return std::nullopt;
    }

    ui::Toolkit& toolkit_;
};

}  // namespace

const ui::DialogTemplate& updateSetupTemplate() {
    static const ui::DialogTemplate kSetup2{"SETUP2",
                                            "NAVAID UPDATE SETUP",
                                            {
                                                ui::label("Path of Current Database:"),
                                                ui::edit(kCurrentPath).width(48),
                                                ui::label("Path of New Database:"),
                                                ui::edit(kNewPath).width(48),
                                                ui::buttons({ui::okButton(), ui::cancelButton()}),
                                            }};
    return kSetup2;
}

std::optional<UpdateDirectories> runUpdateSetupDialog(ui::Toolkit& toolkit, ui::Owner owner) {
    UpdateSetupDialog dialog(toolkit);
    if (toolkit.runDialog(owner, updateSetupTemplate(), dialog) != ui::kOk) return std::nullopt;
    return dialog.directories_;
}

}  // namespace korvelin
