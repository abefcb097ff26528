#pragma once
// The dialogs of the navaid database update (Utilities > Add Nav): ADD_NAV, which
// reports the outcome; SETUP2, which takes the two database directories; COMPARE_DLG,
// which shows a navaid in both databases side by side and opens FREQ_DISPLAY2 and
// RUNWAY_DISPLAY2 (dialogs/navaid) for the pair's frequencies and runways.

#include <optional>
#include <string>

#include "dialogs/navaid/frequency_display.h"
#include "dialogs/navaid/runway_display.h"
#include "maintenance/navaid_update.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace add_nav_ids {
constexpr int kStatus = 101;
}

namespace update_setup_ids {
constexpr int kCurrentPath = 301, kNewPath = 302;
}

namespace compare_ids {
// The current navaid's texts; the new navaid's are each 10 higher.
constexpr int kIdent = 101, kName = 102, kState = 103, kType = 104, kLatitude = 105, kLongitude = 106,
              kElevation = 107, kMagVar = 108, kScenery = 109, kComments = 110;
constexpr int kNewOffset = 10;
constexpr int kFreqs = 122, kRunways = 123, kAdd = 124, kUpdate = 125, kSkip = 8;
}  // namespace compare_ids

const ui::DialogTemplate& addNavTemplate();
const ui::DialogTemplate& updateSetupTemplate();
const ui::DialogTemplate& compareTemplate();

struct UpdateDirectories {
    std::string current;  // each an existing directory, ending in '/'
    std::string newer;
};

// SETUP2: asks until both paths name existing directories; nothing on Cancel.
std::optional<UpdateDirectories> runUpdateSetupDialog(ui::Toolkit& toolkit, ui::Owner owner);

// COMPARE_DLG for one pair; Cancel, the close box and Escape skip.
ChangedAnswer runCompareDialog(ui::Toolkit& toolkit, ui::Owner owner, const NavaidRecord& current,
                               const NavaidRecord& found);

// The update's questions asked of the user: "NEW NAVAID FOUND" and COMPARE_DLG.
class DialogUpdateQuestions final : public UpdateQuestions {
public:
    DialogUpdateQuestions(ui::Toolkit& toolkit, ui::Owner owner) : toolkit_(toolkit), owner_(owner) {}
    bool addNewNavaid(const NavaidRecord& found) override;
    ChangedAnswer changedNavaid(const NavaidRecord& current, const NavaidRecord& found) override;

private:
    ui::Toolkit& toolkit_;
    ui::Owner owner_;
};

// Add Nav (command 113): ADD_NAV, SETUP2, the update, and the outcome. Returns the
// current database directory when the update ran (a caller holding that database in
// memory reads it again).
std::optional<std::string> runAddNav(ui::Toolkit& toolkit, ui::Owner owner);

}  // namespace korvelin
