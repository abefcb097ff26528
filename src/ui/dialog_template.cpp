/*
 * Builds the ControlDef tree of a dialog template and searches it. Leaf builders set the id, kind
 * and text through make. Containers hold children and a column count; row and buttons give each
 * child its own column. allControls flattens the tree depth-first, each parent before its
 * children, and findControl searches that list.
 */
#include "ui/dialog_template.h"

#include <utility>

namespace korvelin::ui {

namespace {

// All other ControlDef fields keep their defaults.
ControlDef make(int id, ControlKind kind, std::string text = {}) {
    ControlDef def;
    def.id = id;
    def.kind = kind;
    def.text = std::move(text);
    return def;
}

ControlDef container(ControlKind kind, std::vector<ControlDef> children, int columns) {
    ControlDef def = make(kNoId, kind);
    def.children = std::move(children);
    def.columns = columns;
    return def;
}

// The pointers point into the template's vectors, so they stay valid only while the template is
// neither changed nor destroyed.
void collect(const std::vector<ControlDef>& controls, std::vector<const ControlDef*>& out) {
    for (const ControlDef& control : controls) {
        out.push_back(&control);
        collect(control.children, out);
    }
}

}  // namespace

ControlDef label(std::string text) { return make(kNoId, ControlKind::Static, std::move(text)); }
ControlDef text(int id, std::string initial) { return make(id, ControlKind::Static, std::move(initial)); }
ControlDef edit(int id) { return make(id, ControlKind::Edit); }
ControlDef multiLineEdit(int id) { return make(id, ControlKind::MultiLineEdit); }
ControlDef checkBox(int id, std::string text) { return make(id, ControlKind::CheckBox, std::move(text)); }

ControlDef radio(int id, std::string text, int group) {
    ControlDef def = make(id, ControlKind::RadioButton, std::move(text));
    def.group = group;
    return def;
}

ControlDef button(int id, std::string text) { return make(id, ControlKind::PushButton, std::move(text)); }
ControlDef defaultButton(int id, std::string text) {
    return make(id, ControlKind::DefaultButton, std::move(text));
}
// OK is a default button with id kOk; Cancel is a plain push button with id kCancel.
ControlDef okButton(std::string text) { return defaultButton(kOk, std::move(text)); }
ControlDef cancelButton(std::string text) { return button(kCancel, std::move(text)); }
ControlDef listBox(int id) { return make(id, ControlKind::ListBox); }
ControlDef line() { return make(kNoId, ControlKind::Line); }

// Everything goes on one line: three children give three columns.
ControlDef row(std::vector<ControlDef> children) {
    const int columns = static_cast<int>(children.size());
    return container(ControlKind::Row, std::move(children), columns);
}

ControlDef grid(int columns, std::vector<ControlDef> children) {
    return container(ControlKind::Grid, std::move(children), columns);
}

// A frame has an id of its own and its title in text, unlike row, grid and buttons, which keep
// kNoId.
ControlDef frame(int id, std::string title, std::vector<ControlDef> children, int columns) {
    ControlDef def = container(ControlKind::Frame, std::move(children), columns);
    def.id = id;
    def.text = std::move(title);
    return def;
}

ControlDef buttons(std::vector<ControlDef> children) {
    const int columns = static_cast<int>(children.size());
    return container(ControlKind::Buttons, std::move(children), columns);
}

bool isContainer(ControlKind kind) {
    return kind == ControlKind::Frame || kind == ControlKind::Row || kind == ControlKind::Grid ||
           kind == ControlKind::Buttons;
}

std::vector<const ControlDef*> allControls(const DialogTemplate& dialog) {
    std::vector<const ControlDef*> out;
    collect(dialog.controls, out);
    return out;
}

// kNoId is shared by labels, lines and most containers, so it is never looked up. When ids repeat,
// the first one in depth-first order wins. Each call rebuilds the flattened list.
const ControlDef* findControl(const DialogTemplate& dialog, int id) {
    if (id == kNoId) return nullptr;
    for (const ControlDef* control : allControls(dialog))
        if (control->id == id) return control;
    return nullptr;
}

}  // namespace korvelin::ui
