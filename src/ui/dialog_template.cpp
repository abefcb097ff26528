#include "ui/dialog_template.h"

#include <utility>

namespace korvelin::ui {

namespace {

ControlSpec make(int id, ControlKind kind, std::string text = {}) {
    ControlSpec spec;
    spec.id = id;
    spec.kind = kind;
    spec.text = std::move(text);
    return spec;
}

ControlSpec container(ControlKind kind, std::vector<ControlSpec> children, int columns) {
    ControlSpec spec = make(kNoId, kind);
    spec.children = std::move(children);
    spec.columns = columns;
    return spec;
}

void collect(const std::vector<ControlSpec>& controls, std::vector<const ControlSpec*>& out) {
    for (const ControlSpec& control : controls) {
        out.push_back(&control);
        collect(control.children, out);
    }
}

}  // namespace

ControlSpec label(std::string text) { return make(kNoId, ControlKind::Static, std::move(text)); }
ControlSpec text(int id, std::string initial) { return make(id, ControlKind::Static, std::move(initial)); }
ControlSpec edit(int id) { return make(id, ControlKind::Edit); }
ControlSpec multiLineEdit(int id) { return make(id, ControlKind::MultiLineEdit); }
ControlSpec checkBox(int id, std::string text) { return make(id, ControlKind::CheckBox, std::move(text)); }

ControlSpec radio(int id, std::string text, int group) {
    ControlSpec spec = make(id, ControlKind::RadioButton, std::move(text));
    spec.group = group;
    return spec;
}

ControlSpec button(int id, std::string text) { return make(id, ControlKind::PushButton, std::move(text)); }
ControlSpec defaultButton(int id, std::string text) {
    return make(id, ControlKind::DefaultButton, std::move(text));
}
ControlSpec okButton(std::string text) { return defaultButton(kOk, std::move(text)); }
ControlSpec cancelButton(std::string text) { return button(kCancel, std::move(text)); }
ControlSpec listBox(int id) { return make(id, ControlKind::ListBox); }
ControlSpec line() { return make(kNoId, ControlKind::Line); }

ControlSpec row(std::vector<ControlSpec> children) {
    const int columns = static_cast<int>(children.size());
    return container(ControlKind::Row, std::move(children), columns);
}

ControlSpec grid(int columns, std::vector<ControlSpec> children) {
    return container(ControlKind::Grid, std::move(children), columns);
}

ControlSpec frame(int id, std::string title, std::vector<ControlSpec> children, int columns) {
    ControlSpec spec = container(ControlKind::Frame, std::move(children), columns);
    spec.id = id;
    spec.text = std::move(title);
    return spec;
}

ControlSpec buttons(std::vector<ControlSpec> children) {
    const int columns = static_cast<int>(children.size());
    return container(ControlKind::Buttons, std::move(children), columns);
}

bool isContainer(ControlKind kind) {
    return kind == ControlKind::Frame || kind == ControlKind::Row || kind == ControlKind::Grid ||
           kind == ControlKind::Buttons;
}

std::vector<const ControlSpec*> allControls(const DialogTemplate& dialog) {
    std::vector<const ControlSpec*> out;
    collect(dialog.controls, out);
    return out;
}

const ControlSpec* findControl(const DialogTemplate& dialog, int id) {
    if (id == kNoId) return nullptr;
    for (const ControlSpec* control : allControls(dialog))
        if (control->id == id) return control;
    return nullptr;
}

}  // namespace korvelin::ui
