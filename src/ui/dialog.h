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

// A line of a list box and the number it carries (a record index, say), which stays
// with the line when a sorted list puts it in order.
struct ListLine {
    std::string text;
    std::optional<std::size_t> data;
};

class Controls {
public:
    virtual ~Controls() = default;

    // Static texts, edit boxes, buttons. Texts are in the program's character set. An
    // edit box keeps the first characters up to its limit; setting a text that is not
    // the one shown reports TextChanged for an edit box.
    virtual void setText(int id, std::string_view text) = 0;
    // The text, cut to its first `maxLength` characters.
    virtual std::string text(int id, std::size_t maxLength = kWhole) const = 0;
    // At most n characters can be typed into the edit box (0: no limit); a longer text
    // already there is cut. In a multi-line box a line break counts two (CR LF).
    virtual void limitText(int id, std::size_t n) = 0;
    virtual void enable(int id, bool enabled) = 0;
    virtual bool isEnabled(int id) const = 0;
    // Hides or shows a control (a frame with everything in it).
    virtual void setShown(int id, bool shown) = 0;
    // False once the control itself was hidden (its frame may hide it too).
    virtual bool isShown(int id) const = 0;
    // Gives the control the keyboard focus (when the dialog shows, if it is not shown yet).
    virtual void focus(int id) = 0;

    // Check boxes and radio buttons. Checking a radio button clears the others of its group.
    virtual bool checked(int id) const = 0;
    virtual void setChecked(int id, bool checked) = 0;

    // List boxes. A sorted list box puts each line in order, any other at the end.
    virtual void clearList(int id) = 0;
    void addLine(int id, std::string_view line, std::optional<std::size_t> data = std::nullopt) {
        addLinesWithData(id, {{std::string(line), data}});
    }
    // Adds many lines at once (large lists stay quick).
    void addLines(int id, const std::vector<std::string>& lines);
    virtual void addLinesWithData(int id, std::vector<ListLine> lines) = 0;
    virtual std::size_t lineCount(int id) const = 0;
    virtual std::string lineText(int id, std::size_t n) const = 0;
    // The number line n carries, if any.
    virtual std::optional<std::size_t> lineData(int id, std::size_t n) const = 0;
    virtual std::optional<std::size_t> selectedIndex(int id) const = 0;
    virtual void select(int id, std::optional<std::size_t> n) = 0;
    // The number the selected line carries; none when no line is selected or it has none.
    std::optional<std::size_t> selectedData(int id) const;
    // The first line carrying `data`.
    std::optional<std::size_t> findData(int id, std::size_t data) const;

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
