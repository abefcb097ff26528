/*
 * Collects every soundness problem of a dialog template as a readable line, rather than stopping
 * at the first one, and checkTemplate() turns any non-empty list into a TemplateError.
 * templateProblems() walks the controls given by allControls(), remembers the ids already seen and
 * the radio buttons of each group, and checks each control's flags against its kind. After the
 * walk it reports the groups that hold a single button. The helpers name a control by kind, id and
 * text for the messages.
 */
#include "ui/template_check.h"

#include <map>
#include <set>

namespace korvelin::ui {

namespace {

const char* kindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Static:
            return "static text";
        case ControlKind::Edit:
            return "edit box";
        case ControlKind::MultiLineEdit:
            return "multi-line edit box";
        case ControlKind::CheckBox:
            return "check box";
        case ControlKind::RadioButton:
            return "radio button";
        case ControlKind::PushButton:
        // A default button is reported under the same name as a plain push button.
        case ControlKind::DefaultButton:
            return "push button";
        case ControlKind::ListBox:
            return "list box";
        case ControlKind::Frame:
            return "frame";
        case ControlKind::Line:
            return "line";
        case ControlKind::Row:
            return "row";
        case ControlKind::Grid:
            return "grid";
        case ControlKind::Buttons:
            return "button row";
    }
    // This is reached only for a value outside the listed enumerators.
    return "control";
}

bool isEditKind(ControlKind kind) { return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit; }
bool isPushButton(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::DefaultButton;
}

// Controls that code reads or the user works: without an id nothing can reach them.
bool needsId(ControlKind kind) {
    return isEditKind(kind) || isPushButton(kind) || kind == ControlKind::CheckBox ||
           kind == ControlKind::RadioButton || kind == ControlKind::ListBox;
}

std::string named(const ControlDef& def) {
    std::string name = kindName(def.kind);
    // An edit box with id 7 and text "Pilot" is named: edit box 7 "Pilot".
    if (def.id != kNoId) name += " " + std::to_string(def.id);
    if (!def.text.empty()) name += " \"" + def.text + "\"";
    return name;
}

}  // namespace

std::vector<std::string> templateProblems(const DialogTemplate& dialog) {
    std::vector<std::string> problems;
    if (dialog.name.empty()) problems.push_back("the template has no name");

    std::set<int> seen;
    std::map<int, std::vector<int>> radioGroups;  // group -> ids
    for (const ControlDef* def : allControls(dialog)) {
        const std::string what = named(*def);
        if (def->id != kNoId && def->id < 0) problems.push_back(what + ": ids are not negative");
        // insert() fails for an id already seen, so three controls sharing one id give two lines.
        if (def->id != kNoId && !seen.insert(def->id).second)
            problems.push_back("two controls have the id " + std::to_string(def->id));
        if (def->id == kNoId && needsId(def->kind)) problems.push_back(what + " has no id");

        if (def->kind == ControlKind::RadioButton) {
            // A group of zero or below counts as none. A radio button without an id is still
            // collected under its group, as kNoId.
            if (def->group <= 0)
                problems.push_back(what + " is in no group");
            else
                radioGroups[def->group].push_back(def->id);
        } else if (def->group != 0) {
            // Any non-zero group on another kind is reported, negative ones included.
            problems.push_back(what + " has a radio group but is no radio button");
        }

        if (def->textLimit > 0 && !isEditKind(def->kind))
            problems.push_back(what + " has a text limit but is no edit box");
        // This check ignores the kind, so a static text limited to 40000 gets two lines and an
        // edit box limited to 40000 gets one.
        if (def->textLimit > kMaxTextLimit)
            problems.push_back(what + " has a limit above " + std::to_string(kMaxTextLimit));
        if (def->upperCase && !isEditKind(def->kind))
            problems.push_back(what + " shows capitals but is no edit box");
        if ((def->sortedList || def->notifyList) && def->kind != ControlKind::ListBox)
            problems.push_back(what + " has list box flags but is no list box");
        if (!def->children.empty() && !isContainer(def->kind))
            problems.push_back(what + " holds controls but is no container");
        // Each child of a button row is named here, so a stray static text in the row is reported
        // together with its own text.
        if (def->kind == ControlKind::Buttons)
            for (const ControlDef& child : def->children)
                if (!isPushButton(child.kind))
                    problems.push_back(named(child) + " sits in a button row but is no push button");
        if ((def->id == kOk || def->id == kCancel) && !isPushButton(def->kind))
            problems.push_back(what + " has the id of OK or Cancel but is no push button");
    }
    // Each group in the map got its first id when it was created, so front() always has a value to
    // name.
    for (const auto& [group, ids] : radioGroups)
        if (ids.size() < 2)
            problems.push_back("radio group " + std::to_string(group) + " has one button (" +
                               std::to_string(ids.front()) + "): one button cannot be cleared");
    return problems;
}

void checkTemplate(const DialogTemplate& dialog) {
    const std::vector<std::string> problems = templateProblems(dialog);
    if (problems.empty()) return;
    // With a template named "setup" and two problems, the message is "dialog template setup:",
    // followed by each problem on its own line indented by two spaces.
    std::string message = "dialog template " + dialog.name + ":";
    for (const std::string& problem : problems) message += "\n  " + problem;
    throw TemplateError(message);
}

}  // namespace korvelin::ui
