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

struct ControlSpec {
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
    std::vector<ControlSpec> children;

    // Edit boxes: show typed letters in capitals.
    ControlSpec& capitals() {
        upperCase = true;
        return *this;
    }
    // Edit boxes: at most n characters can be typed.
    ControlSpec& limit(std::size_t n) {
        textLimit = n;
        return *this;
    }
    // List boxes: lines are kept in order.
    ControlSpec& sorted() {
        sortedList = true;
        return *this;
    }
    // List boxes: report selection changes to the dialog.
    ControlSpec& notify() {
        notifyList = true;
        return *this;
    }
    ControlSpec& centred() {
        align = TextAlign::Centre;
        return *this;
    }
    ControlSpec& rightAligned() {
        align = TextAlign::Right;
        return *this;
    }
    ControlSpec& width(int chars) {
        widthChars = chars;
        return *this;
    }
};

struct DialogTemplate {
    std::string name;     // "SETUP"
    std::string caption;  // "KORVELIN FOR WINDOWS SETUP"
    std::vector<ControlSpec> controls;
};

// A fixed text without an id.
ControlSpec label(std::string text);
// A text whose content the dialog sets.
ControlSpec text(int id, std::string initial = {});
ControlSpec edit(int id);
ControlSpec multiLineEdit(int id);
ControlSpec checkBox(int id, std::string text);
ControlSpec radio(int id, std::string text, int group);
ControlSpec button(int id, std::string text);
ControlSpec defaultButton(int id, std::string text);
ControlSpec okButton(std::string text = "OK");
ControlSpec cancelButton(std::string text = "Cancel");
ControlSpec listBox(int id);
ControlSpec line();
ControlSpec row(std::vector<ControlSpec> children);
ControlSpec grid(int columns, std::vector<ControlSpec> children);
ControlSpec frame(int id, std::string title, std::vector<ControlSpec> children, int columns = 1);
ControlSpec buttons(std::vector<ControlSpec> children);

// True for the kinds that only hold other controls.
bool isContainer(ControlKind kind);

// Every control of the template, containers included, in template order (depth first).
std::vector<const ControlSpec*> allControls(const DialogTemplate& dialog);

// The control with this id, or null.
const ControlSpec* findControl(const DialogTemplate& dialog, int id);

}  // namespace korvelin::ui
