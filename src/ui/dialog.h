#pragma once
// The logic of one modal dialog, and the live controls it works on.
//
// Running a dialog: the toolkit builds the controls from the template, calls setUp,
// shows the dialog and then passes on what the user does. Pressing OK (id 1) asks
// canClose, which may refuse; the dialog then stays open. Cancel (id 2), the close box
// and Escape end the dialog with kCancel without asking. Any other push button calls
// command; a handler may end the dialog with a result of its own through
// Controls::end.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/owner.h"

namespace korvelin::ui {

enum class Event {
    TextChanged,       // the text of an edit box changed (typed or set)
    SelectionChanged,  // the user changed the selected line of a notifying list box
    Clicked,           // a check box or radio button was clicked
};

constexpr std::size_t kWhole = static_cast<std::size_t>(-1);

class Controls {
public:
    virtual ~Controls() = default;

    // Static texts, edit boxes, buttons. Texts are in the program's character set.
    virtual void setText(int id, std::string_view text) = 0;
    // The text, cut to its first `maxLength` characters.
    virtual std::string text(int id, std::size_t maxLength = kWhole) const = 0;
    // At most n characters can be typed into the edit box.
    virtual void limitText(int id, std::size_t n) = 0;
    virtual void enable(int id, bool enabled) = 0;
    virtual bool isEnabled(int id) const = 0;

    // Check boxes and radio buttons. Checking a radio button clears the others of its group.
    virtual bool checked(int id) const = 0;
    virtual void setChecked(int id, bool checked) = 0;

    // List boxes. A sorted list box puts each line in order, any other at the end.
    virtual void clearList(int id) = 0;
    virtual void addLine(int id, std::string_view line) = 0;
    // Adds many lines at once (large lists stay quick).
    virtual void addLines(int id, const std::vector<std::string>& lines) = 0;
    virtual std::size_t lineCount(int id) const = 0;
    virtual std::string lineText(int id, std::size_t n) const = 0;
    virtual std::optional<std::size_t> selectedIndex(int id) const = 0;
    virtual void select(int id, std::optional<std::size_t> n) = 0;

    // Ends the dialog with `result` (kOk, kCancel or a value of the dialog's own).
    virtual void end(int result) = 0;

    // The dialog as owner of message boxes and nested dialogs.
    virtual Owner owner() const = 0;
};

class Dialog {
public:
    virtual ~Dialog() = default;

    // After the controls exist, before the dialog is shown.
    virtual void setUp(Controls& controls) { (void)controls; }
    // A push button other than OK and Cancel was pressed.
    virtual void command(Controls& controls, int id) {
        (void)controls;
        (void)id;
    }
    virtual void notify(Controls& controls, int id, Event event) {
        (void)controls;
        (void)id;
        (void)event;
    }
    // The OK test: true lets the dialog end with kOk.
    virtual bool canClose(Controls& controls) {
        (void)controls;
        return true;
    }
};

}  // namespace korvelin::ui
