#pragma once
// A dialog as the scripted toolkit runs it: the live controls that the dialog's logic
// works on, and the user's actions on them, played as the Qt backend plays them (typed
// text in capitals and within the limit, radio groups, notices). Tests of dialogs use
// ScriptedToolkit; this class is what it shows, and what a test of the controls
// themselves drives directly.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialog.h"
#include "ui/dialog_template.h"

namespace korvelin::test {

// The state of one control at a moment.
struct ControlState {
    const ui::ControlDef* def = nullptr;
    std::string text;
    bool checked = false;
    bool enabled = true;
    bool shown = true;      // its own flag; a hidden frame hides it as well
    std::size_t limit = 0;  // 0: none
    std::vector<std::string> lines;
    std::vector<std::optional<std::size_t>> lineData;  // one per line
    std::optional<std::size_t> selected;
};

// The controls of a dialog at a moment, by id.
class ControlsSnapshot {
public:
    std::map<int, ControlState> controls;
    int focusedId = ui::kNoId;  // the control given the focus, if any

    std::string text(int id) const { return at(id).text; }
    bool checked(int id) const { return at(id).checked; }
    bool enabled(int id) const { return at(id).enabled; }
    bool shown(int id) const { return at(id).shown; }
    std::size_t limit(int id) const { return at(id).limit; }
    const std::vector<std::string>& lines(int id) const { return at(id).lines; }
    const std::vector<std::optional<std::size_t>>& lineData(int id) const { return at(id).lineData; }
    std::optional<std::size_t> selected(int id) const { return at(id).selected; }
    // Ids of the checked radio buttons and check boxes, in id order.
    std::vector<int> checkedIds() const;

private:
    const ControlState& at(int id) const;
};

class ScriptedDialog final : public ui::Controls {
public:
    // Refuses a template that is not sound with ui::TemplateError, as the Qt backend does.
    ScriptedDialog(const ui::DialogTemplate& dialog, ui::Dialog& logic);

    const ControlsSnapshot& snapshot() const { return snapshot_; }
    std::optional<int> result() const { return result_; }
    // Whether the user can reach the control: it and every frame around it shown, and
    // it enabled.
    bool reachable(int id) const;

    // ---- the user's actions; an action the user could not take fails the test ----
    void userType(int id, const std::string& typed);
    void userTick(int id);
    void userSelect(int id, std::size_t line);
    void userPress(int id);
    void userCancel() { end(ui::kCancel); }

    // ---- ui::Controls ----
    void setText(int id, std::string_view text) override;
    std::string text(int id, std::size_t maxLength) const override;
    void limitText(int id, std::size_t n) override;
    void enable(int id, bool enabled) override;
    bool isEnabled(int id) const override;
    void setShown(int id, bool shown) override;
    bool isShown(int id) const override;
    void focus(int id) override;
    bool checked(int id) const override;
    void setChecked(int id, bool checked) override;
    void clearList(int id) override;
    void addLinesWithData(int id, std::vector<ui::ListLine> lines) override;
    std::size_t lineCount(int id) const override;
    std::string lineText(int id, std::size_t n) const override;
    std::optional<std::size_t> lineData(int id, std::size_t n) const override;
    std::optional<std::size_t> selectedIndex(int id) const override;
    void select(int id, std::optional<std::size_t> n) override;
    void end(int result) override;
    ui::Owner owner() const override { return ui::Owner(const_cast<ScriptedDialog*>(this)); }

private:
    ControlState* find(int id, const char* what);
    const ControlState* find(int id, const char* what) const;
    ControlState* list(int id);
    bool usable(int id, bool rightKind, const char* what) const;
    // Puts `text` into an edit box, cut to its limit; reports a change when asked to or
    // when the text differs.
    void putText(ControlState& state, int id, std::string text, bool alwaysReport);

    const ui::DialogTemplate& dialog_;
    ui::Dialog& logic_;
    ControlsSnapshot snapshot_;
    std::map<int, std::vector<int>> framesAround_;  // id -> ids of the containers around it
    std::optional<int> result_;
};

}  // namespace korvelin::test
