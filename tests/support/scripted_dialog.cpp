/*
 * Plays a dialog's controls in memory for tests. The constructor builds one ControlState per
 * control that has an id, plus the chain of enclosing frames for each. The dialog logic changes
 * controls through the ui::Controls methods, which act without notices except where edit text goes
 * through putText. The user* methods first ask usable whether a person could act on the control,
 * then change the state and notify logic_ as a toolkit would. A wrong id or an impossible action
 * records a gtest failure and is skipped; it does not throw.
 */
#include "support/scripted_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ui/list_order.h"
#include "ui/template_check.h"

namespace korvelin::test {

namespace {

using ui::ControlKind;

// Only ASCII a to z are raised; every other byte passes through unchanged.
std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool isButton(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::DefaultButton;
}
bool isEdit(ControlKind kind) { return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit; }
bool isCheckable(ControlKind kind) {
    return kind == ControlKind::CheckBox || kind == ControlKind::RadioButton;
}

// The first `limit` characters of an edit box's text (0: no limit). In a multi-line box
// a line break (CR LF) counts two and is kept or dropped whole.
std::string cut(ControlKind kind, std::string text, std::size_t limit) {
    // A limit of 0, or a text already within the limit, is returned untouched.
    if (limit == 0 || text.size() <= limit) return text;
    // Example: a limit of 5 on "abcd\r\nef" in a multi-line box finds text[4] == '\r' and text[5]
    // == '\n', so it cuts to 4 characters, "abcd", instead of keeping a lone CR. A single-line box
    // would keep "abcd\r".
    const bool splitsLineBreak = kind == ControlKind::MultiLineEdit && text[limit - 1] == '\r' &&
                                 text[limit] == '\n';
    text.resize(splitsLineBreak ? limit - 1 : limit);
    return text;
}

// Walks the control tree depth first, giving each control with an id the ids of its id-bearing
// ancestors, outermost first. `around` works as a stack and holds its starting contents again on
// return. Containers without an id add nothing, so their children are credited to the nearest
// ancestor that has one.
void collectFrames(const std::vector<ui::ControlDef>& controls, std::vector<int>& around,
                   std::map<int, std::vector<int>>& out) {
    for (const ui::ControlDef& def : controls) {
        if (def.id != ui::kNoId) out[def.id] = around;
        if (def.id != ui::kNoId) around.push_back(def.id);
        collectFrames(def.children, around, out);
        if (def.id != ui::kNoId) around.pop_back();
    }
}

}  // namespace

// ---- ControlsSnapshot ----

const ControlState& ControlsSnapshot::at(int id) const {
    // Returned for an unknown id after the failure is recorded, so the accessors still have a
    // default state to read.
    static const ControlState kMissing;
    auto it = controls.find(id);
    if (it == controls.end()) {
        ADD_FAILURE() << "no control " << id;
        return kMissing;
    }
    return it->second;
}

std::vector<int> ControlsSnapshot::checkedIds() const {
    std::vector<int> ids;
    // std::map iterates in key order, so the ids come out ascending.
    for (const auto& [id, state] : controls)
        if (state.checked) ids.push_back(id);
    return ids;
}

// ---- ScriptedDialog ----

ScriptedDialog::ScriptedDialog(const ui::DialogTemplate& dialog, ui::Dialog& logic)
    : dialog_(dialog), logic_(logic) {
    ui::checkTemplate(dialog);
    for (const ui::ControlDef* def : ui::allControls(dialog)) {
        // Controls without an id get no state, so no method can address them.
        if (def->id == ui::kNoId) continue;
        ControlState state;
        state.def = def;
        state.text = def->text;
        // The limit starts from the template and can later be changed by limitText.
        state.limit = def->textLimit;
        snapshot_.controls[def->id] = state;
    }
    std::vector<int> around;
    collectFrames(dialog.controls, around, framesAround_);
}

bool ScriptedDialog::reachable(int id) const {
    auto it = snapshot_.controls.find(id);
    // An unknown id is simply unreachable here; it short-circuits before isEnabled, so no failure
    // is recorded.
    if (it == snapshot_.controls.end() || !it->second.shown || !isEnabled(id)) return false;
    // A hidden enclosing frame hides the control even when the control's own shown flag is set.
    for (int frame : framesAround_.at(id))
        if (!snapshot_.controls.at(frame).shown) return false;
    return true;
}

void ScriptedDialog::userType(int id, const std::string& typed) {
    ControlState* state = find(id, "type into");
    // Typed text is raised to capitals when the definition asks for it, and is then cut to the
    // limit inside putText.
    if (!state || !usable(id, isEdit(state->def->kind), "type into")) return;
    // Typing over a line with the same text is a change of its own; a multi-line box
    // reports only a text that differs (as on Qt).
    putText(*state, id, state->def->upperCase ? upper(typed) : typed, state->def->kind == ControlKind::Edit);
}

void ScriptedDialog::userTick(int id) {
    ControlState* state = find(id, "tick");
    if (!state || !usable(id, isCheckable(state->def->kind), "tick")) return;
    // A check box toggles. A radio button only turns on, clearing the rest of its group through
    // setChecked, so ticking a checked radio button leaves it checked and still sends Clicked.
    if (state->def->kind == ControlKind::CheckBox)
        state->checked = !state->checked;
    else
        setChecked(id, true);
    logic_.notify(*this, id, ui::Event::Clicked);
}

void ScriptedDialog::userSelect(int id, std::size_t line) {
    ControlState* state = find(id, "select in");
    if (!state || !usable(id, state->def->kind == ControlKind::ListBox, "select in")) return;
    // Selecting a line past the end fails the test and leaves the old selection in place.
    if (line >= state->lines.size()) {
        ADD_FAILURE() << dialog_.name << ": list " << id << " has no line " << line << " (it has "
                      << state->lines.size() << ")";
        return;
    }
    state->selected = line;
    // The selection changes either way; the logic hears of it only for lists whose definition sets
    // notifyList.
    if (state->def->notifyList) logic_.notify(*this, id, ui::Event::SelectionChanged);
}

void ScriptedDialog::userPress(int id) {
    ControlState* state = find(id, "press");
    if (!state || !usable(id, isButton(state->def->kind), "press")) return;
    // OK ends the dialog only when the logic's canClose agrees. Cancel always ends it. Any other
    // button goes to the logic's command handler and does not end the dialog here.
    if (id == ui::kOk) {
        if (logic_.canClose(*this)) end(ui::kOk);
    } else if (id == ui::kCancel) {
        end(ui::kCancel);
    } else {
        logic_.command(*this, id);
    }
}

void ScriptedDialog::putText(ControlState& state, int id, std::string text, bool alwaysReport) {
    // The limit is applied before the comparison, so a text that differs only past the limit
    // counts as unchanged.
    text = cut(state.def->kind, std::move(text), state.limit);
    const bool changed = text != state.text;
    state.text = std::move(text);
    if (changed || alwaysReport) logic_.notify(*this, id, ui::Event::TextChanged);
}

void ScriptedDialog::setText(int id, std::string_view text) {
    ControlState* state = find(id, "set the text of");
    if (!state) return;
    // Only edit boxes are raised, cut and notified. Other kinds store the text as given, with no
    // notice. alwaysReport is false here, so setting the same text again sends nothing.
    if (isEdit(state->def->kind))
        putText(*state, id, state->def->upperCase ? upper(std::string(text)) : std::string(text), false);
    else
        state->text = std::string(text);
}

std::string ScriptedDialog::text(int id, std::size_t maxLength) const {
    const ControlState* state = find(id, "read the text of");
    if (!state) return {};
    // A maxLength larger than the text returns the text whole.
    return state->text.substr(0, std::min(maxLength, state->text.size()));
}

void ScriptedDialog::limitText(int id, std::size_t n) {
    ControlState* state = find(id, "limit");
    if (!state) return;
    state->limit = n;
    // Lowering the limit re-cuts the current text at once and notifies if that shortened it;
    // raising the limit changes nothing visible.
    if (isEdit(state->def->kind)) putText(*state, id, state->text, false);
}

void ScriptedDialog::enable(int id, bool enabled) {
    if (ControlState* state = find(id, "enable")) state->enabled = enabled;
}

// As on Qt, a disabled frame disables everything in it.
bool ScriptedDialog::isEnabled(int id) const {
    const ControlState* state = find(id, "test");
    if (!state || !state->enabled) return false;
    // Only enabled flags count here, the control's own and its frames'; whether anything is shown
    // plays no part.
    for (int frame : framesAround_.at(id))
        if (!snapshot_.controls.at(frame).enabled) return false;
    return true;
}

void ScriptedDialog::setShown(int id, bool shown) {
    if (ControlState* state = find(id, "show or hide")) state->shown = shown;
}

bool ScriptedDialog::isShown(int id) const {
    const ControlState* state = find(id, "test");
    return state && state->shown;
}

// As on Qt, a disabled control does not take the focus.
void ScriptedDialog::focus(int id) {
    // An unknown id records a failure and leaves the focus where it was; a disabled one is ignored
    // without a failure.
    if (find(id, "focus") && isEnabled(id)) snapshot_.focusedId = id;
}

bool ScriptedDialog::checked(int id) const {
    const ControlState* state = find(id, "read the check of");
    return state && state->checked;
}

void ScriptedDialog::setChecked(int id, bool on) {
    ControlState* state = find(id, "check");
    if (!state) return;
    if (!isCheckable(state->def->kind)) {
        ADD_FAILURE() << dialog_.name << ": control " << id << " cannot be checked";
        return;
    }
    // Turning a radio button on clears every radio button that shares its group, itself included,
    // before setting it. Turning one off touches only that button.
    if (on && state->def->kind == ControlKind::RadioButton) {
        for (auto& [otherId, other] : snapshot_.controls)
            if (other.def->kind == ControlKind::RadioButton && other.def->group == state->def->group)
                other.checked = false;
    }
    state->checked = on;
}

void ScriptedDialog::clearList(int id) {
    if (ControlState* state = list(id)) {
        // Lines, their data and the selection are cleared together so that lineData stays one per
        // line.
        state->lines.clear();
        state->lineData.clear();
        state->selected.reset();
    }
}

void ScriptedDialog::addLinesWithData(int id, std::vector<ui::ListLine> lines) {
    ControlState* state = list(id);
    if (!state) return;
    for (ui::ListLine& line : lines) {
        std::size_t at = state->lines.size();
        // In a sorted list each new line goes after every existing line that does not order after
        // it (upper_bound), so equal texts keep the order they were added in. Example: lines "A",
        // "C" plus "B" puts "B" at index 1. An unsorted list appends.
        if (state->def->sortedList)
            at = static_cast<std::size_t>(std::upper_bound(state->lines.begin(), state->lines.end(), line.text,
                                                           [](const std::string& a, const std::string& b) {
                                                               return ui::listOrderLess(a, b);
                                                           }) -
                                          state->lines.begin());
        const auto offset = static_cast<std::ptrdiff_t>(at);
        state->lines.insert(state->lines.begin() + offset, std::move(line.text));
        // The data goes in at the same index so that lineData stays aligned with lines.
        state->lineData.insert(state->lineData.begin() + offset, line.data);
    }
}

std::size_t ScriptedDialog::lineCount(int id) const {
    const ControlState* state = find(id, "count the lines of");
    return state ? state->lines.size() : 0;
}

std::string ScriptedDialog::lineText(int id, std::size_t n) const {
    const ControlState* state = find(id, "read a line of");
    // An unknown id and an out-of-range index both report "no line"; an unknown id also gets
    // find's own failure.
    if (!state || n >= state->lines.size()) {
        ADD_FAILURE() << dialog_.name << ": list " << id << " has no line " << n;
        return {};
    }
    return state->lines[n];
}

std::optional<std::size_t> ScriptedDialog::lineData(int id, std::size_t n) const {
    const ControlState* state = find(id, "read a line of");
    if (!state || n >= state->lineData.size()) {
        ADD_FAILURE() << dialog_.name << ": list " << id << " has no line " << n;
        return std::nullopt;
    }
    return state->lineData[n];
}

std::optional<std::size_t> ScriptedDialog::selectedIndex(int id) const {
    const ControlState* state = find(id, "read the selection of");
    return state ? state->selected : std::nullopt;
}

void ScriptedDialog::select(int id, std::optional<std::size_t> n) {
    // An index past the end clears the selection instead of failing.
    if (ControlState* state = list(id)) state->selected = (n && *n < state->lines.size()) ? n : std::nullopt;
}

void ScriptedDialog::end(int result) {
    // Only the first result counts, so for instance a Cancel after an accepted OK is ignored.
    if (!result_) result_ = result;
}

ControlState* ScriptedDialog::find(int id, const char* what) {
    auto it = snapshot_.controls.find(id);
    if (it == snapshot_.controls.end()) {
        ADD_FAILURE() << dialog_.name << " has no control " << id << " to " << what;
        return nullptr;
    }
    return &it->second;
}

const ControlState* ScriptedDialog::find(int id, const char* what) const {
    // The const overload reuses the non-const lookup, which only reads the map.
    return const_cast<ScriptedDialog*>(this)->find(id, what);
}

ControlState* ScriptedDialog::list(int id) {
    // The failure text says "fill" for every caller, clearList and select included.
    ControlState* state = find(id, "fill");
    if (state && state->def->kind != ControlKind::ListBox) {
        ADD_FAILURE() << dialog_.name << ": control " << id << " is not a list box";
        return nullptr;
    }
    return state;
}

// The checks run kind, then enabled, then reachable, so a control that is both disabled and hidden
// is reported as disabled.
bool ScriptedDialog::usable(int id, bool rightKind, const char* what) const {
    if (!rightKind) {
        ADD_FAILURE() << dialog_.name << ": the user cannot " << what << " control " << id;
        return false;
    }
    if (!isEnabled(id)) {
        ADD_FAILURE() << dialog_.name << ": control " << id << " is disabled; the user cannot " << what << " it";
        return false;
    }
    if (!reachable(id)) {
        ADD_FAILURE() << dialog_.name << ": control " << id << " is hidden; the user cannot " << what << " it";
        return false;
    }
    return true;
}

}  // namespace korvelin::test
