#pragma once
// Dialog templates: a dialog's name, caption and controls, each addressed by a numeric
// id. The template says what the controls are and how they are grouped; the toolkit
// chooses the look.
//
//     const ui::DialogTemplate kIdEntry{"ID_ENTRY", "ID ENTRY", {
//         ui::row({ui::label("ID:"), ui::edit(350).capitals().limit(3)}),
//         ui::buttons({ui::okButton(), ui::cancelButton()})}};
//
// Containers lay their children out: `row` side by side, `grid` in rows of a number of
// columns (filled row by row), `frame` as a titled group (a grid). The dialog itself
// stacks its top-level controls from top to bottom.

#include <cstddef>
#include <string>
#include <vector>

namespace korvelin::ui {

// Ids of the standard buttons, which are also a dialog's results.
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kAbort = 3;
// The id of a control that no code addresses (labels, lines).
constexpr int kNoId = -1;

enum class ControlKind {
    Static,         // a text; with an id its text can be set
    Edit,           // single-line edit box
    MultiLineEdit,  // edit box of several lines
    CheckBox,
    RadioButton,  // exclusive within its group
    PushButton,
    DefaultButton,  // the push button that Enter presses
    ListBox,
    Frame,    // a titled group of controls
    Line,     // a horizontal rule
    Row,      // children side by side
    Grid,     // children in rows of `columns`
    Buttons,  // a row of push buttons at the foot of the dialog
};

enum class TextAlign { Left, Centre, Right };

struct ControlDef {
    int id = kNoId;
    ControlKind kind = ControlKind::Static;
    std::string text;  // label, button text or initial text; '&' marks a mnemonic
    int group = 0;     // radio buttons of one group exclude each other
    bool upperCase = false;
    std::size_t textLimit = 0;  // 0: no limit
    bool sortedList = false;
    bool notifyList = false;
    TextAlign align = TextAlign::Left;
    int columns = 1;     // Grid and Frame
    int widthChars = 0;  // a width hint in average characters; 0: the toolkit's choice
    std::vector<ControlDef> children;

    // Edit boxes: show typed letters in capitals.
    ControlDef& capitals() {
        upperCase = true;
        return *this;
    }
    // Edit boxes: at most n characters can be typed.
    ControlDef& limit(std::size_t n) {
        textLimit = n;
        return *this;
    }
    // List boxes: lines are kept in order.
    ControlDef& sorted() {
        sortedList = true;
        return *this;
    }
    // List boxes: report selection changes to the dialog.
    ControlDef& notify() {
        notifyList = true;
        return *this;
    }
    ControlDef& centred() {
        align = TextAlign::Centre;
        return *this;
    }
    ControlDef& rightAligned() {
        align = TextAlign::Right;
        return *this;
    }
    ControlDef& width(int chars) {
        widthChars = chars;
        return *this;
    }
};

struct DialogTemplate {
    std::string name;     // "SETUP"
    std::string caption;  // "KORVELIN FOR WINDOWS SETUP"
    std::vector<ControlDef> controls;
};

// A fixed text without an id.
ControlDef label(std::string text);
// A text whose content the dialog sets.
ControlDef text(int id, std::string initial = {});
ControlDef edit(int id);
ControlDef multiLineEdit(int id);
ControlDef checkBox(int id, std::string text);
ControlDef radio(int id, std::string text, int group);
ControlDef button(int id, std::string text);
ControlDef defaultButton(int id, std::string text);
ControlDef okButton(std::string text = "OK");
ControlDef cancelButton(std::string text = "Cancel");
ControlDef listBox(int id);
ControlDef line();
ControlDef row(std::vector<ControlDef> children);
ControlDef grid(int columns, std::vector<ControlDef> children);
ControlDef frame(int id, std::string title, std::vector<ControlDef> children, int columns = 1);
ControlDef buttons(std::vector<ControlDef> children);

// True for the kinds that only hold other controls.
bool isContainer(ControlKind kind);

// Every control of the template, containers included, in template order (depth first).
std::vector<const ControlDef*> allControls(const DialogTemplate& dialog);

// The control with this id, or null.
const ControlDef* findControl(const DialogTemplate& dialog, int id);

}  // namespace korvelin::ui
