// One table of control behaviours, played on both toolkits: the scripted toolkit that
// the dialog tests run on, and the Qt backend under the offscreen platform. Whatever a
// dialog test sees on the one, the program does on the other.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>
#include <memory>

#include "support/qt_application.h"
#include "support/scripted_dialog.h"
#include "ui/qt/qt_dialog.h"
#include "ui/qt/text_codec.h"
#include "ui/template_check.h"

namespace korvelin::ui {
namespace {

// What the user does, on either toolkit. An action the user could not take fails the test.
class User {
public:
    virtual ~User() = default;
    // The live controls of the running dialog; a behaviour acts through them as the program would,
    // and through the other members as the user would.
    virtual Controls& controls() = 0;
    // Replaces the box's text by typing.
    virtual void type(int id, const std::string& text) = 0;
    // Clicks a check box or radio button; the Qt user fails the test instead when the control is
    // out of reach.
    virtual void tick(int id) = 0;
    virtual void select(int id, std::size_t line) = 0;
    virtual void press(int id) = 0;
    // The control that has the keyboard focus (kNoId: none given).
    virtual int focused() const = 0;
    // The control is shown, in shown frames, and enabled.
    virtual bool canReach(int id) const = 0;
};

// Hides which toolkit runs a dialog, so each TEST_P body is played unchanged on the scripted
// toolkit and on Qt.
class Backend {
public:
    virtual ~Backend() = default;
    // Runs the dialog: set-up, then the user acts; a dialog still open afterwards ends
    // with Cancel. Returns the dialog's result.
    virtual int run(const DialogTemplate& dialog, Dialog& logic, const std::function<void(User&)>& user) = 0;
};

// ---- the scripted toolkit ----

class ScriptedUser final : public User {
public:
    explicit ScriptedUser(test::ScriptedDialog& dialog) : dialog_(dialog) {}
    Controls& controls() override { return dialog_; }
    void type(int id, const std::string& text) override { dialog_.userType(id, text); }
    void tick(int id) override { dialog_.userTick(id); }
    void select(int id, std::size_t line) override { dialog_.userSelect(id, line); }
    void press(int id) override { dialog_.userPress(id); }
    int focused() const override { return dialog_.snapshot().focusedId; }
    bool canReach(int id) const override { return dialog_.reachable(id); }

private:
    test::ScriptedDialog& dialog_;
};

class ScriptedBackend final : public Backend {
public:
    // Set-up runs first; a result already set means set-up ended the dialog, so the user steps are
    // skipped as for a dialog never shown. The closing end(kCancel) is for a dialog left open;
    // OkAsksTheDialogAndCancelDoesNot expects an earlier ending, such as kAbort from set-up or kOk
    // from OK, to be what run returns.
    int run(const DialogTemplate& dialog, Dialog& logic, const std::function<void(User&)>& user) override {
        test::ScriptedDialog shown(dialog, logic);
        logic.setUp(shown);
        if (!shown.result()) {
            ScriptedUser acting(shown);
            user(acting);
        }
        shown.end(kCancel);
        return *shown.result();
    }
};

// ---- the Qt backend ----

class QtUser final : public User {
public:
    explicit QtUser(qt::QtDialog& dialog) : dialog_(dialog) {}
    Controls& controls() override { return dialog_; }

    // Focuses the box, then selects all and inserts, so the new text replaces the old through the
    // widget's own editing path, as typed text would, rather than being set directly.
    void type(int id, const std::string& text) override {
        if (!reachable(id, "type into")) return;
        QWidget* widget = dialog_.control(id);
        widget->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            edit->selectAll();
            edit->insert(qt::toQt(text));
        } else if (auto* multi = qobject_cast<QPlainTextEdit*>(widget)) {
            QString typed = qt::toQt(text);
            // The tests write a line break as \r\n; it is inserted as a single \n, as the Enter
            // key gives in a plain text edit.
            typed.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            multi->selectAll();
            multi->insertPlainText(typed);
        } else {
            ADD_FAILURE() << "the user cannot type into control " << id;
        }
    }
    void tick(int id) override {
        // The cast takes the id to name a button; reachable() is checked first so a hidden or
        // disabled one fails the test instead of being clicked.
        if (reachable(id, "tick")) qobject_cast<QAbstractButton*>(dialog_.control(id))->click();
    }
    void select(int id, std::size_t line) override {
        if (!reachable(id, "select in")) return;
        auto* view = qobject_cast<QListView*>(dialog_.control(id));
        // Moving the current index with ClearAndSelect selects the one line and drops any other
        // selection, as a click on it does; line is cast because model rows are int.
        view->selectionModel()->setCurrentIndex(view->model()->index(static_cast<int>(line), 0),
                                                QItemSelectionModel::ClearAndSelect);
    }
    void press(int id) override {
        if (reachable(id, "press")) qobject_cast<QAbstractButton*>(dialog_.control(id))->click();
    }
    int focused() const override {
        // The focus widget's object name is read as an id, and it only counts when control() maps
        // that id back to the same widget; focus on any other widget gives kNoId. Example: a
        // focused widget named "41" that is control 41 gives 41.
        const QWidget* widget = dialog_.focusWidget();
        return widget && dialog_.control(widget->objectName().toInt()) == widget ? widget->objectName().toInt()
                                                                                 : kNoId;
    }
    bool canReach(int id) const override {
        const QWidget* widget = dialog_.control(id);
        // isVisibleTo(&dialog_) is false when the widget or any parent up to the dialog is hidden,
        // and isEnabled is false when a parent is disabled, so a hidden or disabled frame puts its
        // controls out of reach.
        return widget && widget->isVisibleTo(&dialog_) && widget->isEnabled();
    }

private:
    // Fails the test with what the user tried, and returns false so the action is skipped rather
    // than done on an unreachable control.
    bool reachable(int id, const char* what) const {
        if (canReach(id)) return true;
        ADD_FAILURE() << "the user cannot " << what << " control " << id;
        return false;
    }
    qt::QtDialog& dialog_;
};

class QtBackend final : public Backend {
public:
    int run(const DialogTemplate& dialog, Dialog& logic, const std::function<void(User&)>& user) override {
        qt::QtDialog shown(nullptr, dialog, logic);
        // The user steps are posted with a zero timer, so they run inside shown.run()'s event loop
        // once the dialog is up; end(kCancel) then closes it so run() returns.
        QTimer::singleShot(0, &shown, [&] {
            QtUser acting(shown);
            user(acting);
            shown.end(kCancel);
        });
        return shown.run();
    }
};

// ---- the dialog the behaviours are played on ----

const DialogTemplate kForm{"FORM",
                           "FORM",
                           {
                               row({label("&Ident:"), edit(10).capitals().limit(3)}),
                               edit(11),
                               multiLineEdit(12),
                               frame(20, "Units",
                                     {radio(21, "One", 1), radio(22, "Two", 1), radio(23, "Three", 1),
                                      checkBox(24, "Flag"), edit(25)}),
                               frame(30, "Other", {radio(31, "A", 2), radio(32, "B", 2)}),
                               listBox(40).sorted().notify(),
                               listBox(41),
                               text(50),
                               buttons({button(60, "More"), okButton(), cancelButton()}),
                           }};

// Writes down what the dialog is told; its steps are the test's.
class Recorder final : public Dialog {
public:
    // Test hooks; with onOk unset, OK is always accepted.
    std::function<void(Controls&)> onSetUp;
    std::function<bool(Controls&)> onOk;
    std::vector<std::string> events;

    void setUp(Controls& c) override {
        if (onSetUp) onSetUp(c);
    }
    void command(Controls&, int id) override { events.push_back("command " + std::to_string(id)); }
    void notify(Controls&, int id, Event event) override {
        // Each notification is written as its kind and id: TextChanged on 11 gives "text 11",
        // Clicked on 24 "click 24", and any other event "select N".
        const char* kind = event == Event::TextChanged ? "text " : event == Event::Clicked ? "click " : "select ";
        events.push_back(kind + std::to_string(id));
    }
    bool canClose(Controls& c) override {
        // Written before onOk is asked, so an OK that is refused still shows up in events.
        events.push_back("ok test");
        return !onOk || onOk(c);
    }
};

class ControlsBehaviour : public ::testing::TestWithParam<std::string> {
protected:
    ControlsBehaviour() {
        // Made before either backend, since Qt widgets need the application; "Qt" picks the Qt
        // backend and any other parameter the scripted one.
        test::qtApplication();
        if (GetParam() == "Qt")
            backend_ = std::make_unique<QtBackend>();
        else
            backend_ = std::make_unique<ScriptedBackend>();
    }
    int run(Recorder& logic, const std::function<void(User&)>& user, const DialogTemplate& dialog = kForm) {
        return backend_->run(dialog, logic, user);
    }

private:
    std::unique_ptr<Backend> backend_;
};

// The generator uses the parameter itself as the name suffix, so each test is listed once ending
// in /Scripted and once in /Qt.
INSTANTIATE_TEST_SUITE_P(BothToolkits, ControlsBehaviour, ::testing::Values("Scripted", "Qt"),
                         [](const auto& param) { return param.param; });

// Every case must throw TemplateError naming its problem, and set-up must never run for it; the
// last check keeps kForm itself sound, which the tests below rely on.
TEST_P(ControlsBehaviour, TemplatesThatAreNotSoundAreRefusedBeforeSetUp) {
    const struct {
        const char* problem;
        DialogTemplate dialog;
    } cases[] = {
        {"two controls have the id 10", {"BAD", "", {edit(10), checkBox(10, "Again")}}},
        {"radio button 11 \"A\" is in no group", {"BAD", "", {radio(11, "A", 0), radio(12, "B", 1), radio(13, "C", 1)}}},
        {"radio group 4 has one button (11)", {"BAD", "", {radio(11, "A", 4), checkBox(12, "B")}}},
        {"check box 12 \"B\" has a text limit but is no edit box", {"BAD", "", {checkBox(12, "B").limit(3)}}},
        {"static text 13 shows capitals but is no edit box", {"BAD", "", {text(13).capitals()}}},
        {"edit box has no id", {"BAD", "", {edit(kNoId)}}},
        {"edit box 14 has list box flags but is no list box", {"BAD", "", {edit(14).sorted()}}},
        {"edit box 15 has a limit above 32767", {"BAD", "", {edit(15).limit(40000)}}},
        {"static text 1 \"OK\" has the id of OK or Cancel but is no push button", {"BAD", "", {text(1, "OK")}}},
    };
    for (const auto& c : cases) {
        Recorder logic;
        bool setUp = false;
        logic.onSetUp = [&](Controls&) { setUp = true; };
        try {
            run(logic, [](User&) {}, c.dialog);
            ADD_FAILURE() << "not refused: " << c.problem;
        } catch (const TemplateError& error) {
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos)
                << "expected \"" << c.problem << "\" in: " << error.what();
        }
        EXPECT_FALSE(setUp) << c.problem;
    }
    EXPECT_TRUE(templateProblems(kForm).empty());
}

// Worked cases: box 10 has capitals and limit 3, so "abcd" shows "ABC"; a set-up limit of 6 keeps
// "ab\r\ncd" (2 + 2 + 2); a limit of 3 keeps only "ab", since the two-character break would
// overflow it.
TEST_P(ControlsBehaviour, TypedTextKeepsCapitalsAndTheLimit) {
    const struct {
        int id;
        std::size_t limit;  // set at set-up; 0: the template's
        std::string typed;
        std::string shown;
    } cases[] = {
        {10, 0, "abcd", "ABC"},
        {10, 0, "a1", "A1"},
        {11, 0, "Abc def", "Abc def"},
        {11, 4, "abcdef", "abcd"},
        {12, 0, "one\r\ntwo", "one\r\ntwo"},
        {12, 6, "ab\r\ncdef", "ab\r\ncd"},
        {12, 3, "ab\r\ncd", "ab"},  // a line break counts two and is not split
    };
    for (const auto& c : cases) {
        Recorder logic;
        logic.onSetUp = [&](Controls& controls) {
            // A limit of 0 keeps the template's limit, so limitText is not called.
            if (c.limit > 0) controls.limitText(c.id, c.limit);
        };
        std::string shown;
        run(logic, [&](User& user) {
            user.type(c.id, c.typed);
            shown = user.controls().text(c.id);
        });
        EXPECT_EQ(shown, c.shown) << c.id << " " << c.typed;
        // Exactly one text notification per typing, even when the typed text was cut or turned
        // into capitals.
        EXPECT_EQ(logic.events, std::vector<std::string>{"text " + std::to_string(c.id)}) << c.typed;
    }
    // Typing the text that is there already is still reported by an edit box, not by a
    // multi-line one.
    Recorder again;
    run(again, [](User& user) {
        user.type(11, "same");
        user.type(11, "same");
        user.type(12, "same\r\ntwice");
        user.type(12, "same\r\ntwice");
    });
    EXPECT_EQ(again.events, (std::vector<std::string>{"text 11", "text 11", "text 12"}));
}

// Walk of the events: "abcdef" into 10 shows "ABC" (report); "abc" shows "ABC" again (none); 11
// gets "abcdef" (report), is cut to "ab" by limit 2 (report), and after limit 0 takes "abcdef"
// whole (report); 12 is set (report) and cut at 8 to "one\r\ntwo", 3 + 2 + 3 (report). Static 50
// reports nothing, and text(50, 3) reads its first three characters.
TEST_P(ControlsBehaviour, SetTextIsCutToTheLimitAndReportedWhenItChanges) {
    Recorder logic;
    std::vector<std::string> seen;
    run(logic, [&](User& user) {
        Controls& c = user.controls();
        c.setText(10, "abcdef");  // cut, in capitals
        seen.push_back(c.text(10));
        c.setText(10, "abc");  // shows as before: no report
        c.setText(11, "abcdef");
        c.limitText(11, 2);  // cuts what is there
        seen.push_back(c.text(11));
        c.limitText(11, 0);
        c.setText(11, "abcdef");
        seen.push_back(c.text(11));
        c.setText(12, "one\r\ntwo three");
        c.limitText(12, 8);
        seen.push_back(c.text(12));
        c.setText(50, "static");
        seen.push_back(c.text(50, 3));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"ABC", "ab", "abcdef", "one\r\ntwo", "sta"}));
    EXPECT_EQ(logic.events,
              (std::vector<std::string>{"text 10", "text 11", "text 11", "text 11", "text 12", "text 12"}));
}

// Group 1 ends with 22 since it was ticked after 21, group 2 holds 31, and 24 is on after three
// toggles. The program's setChecked(22, false) leaves group 1 with none and setChecked(32, true)
// unchecks 31; neither reports, only the six user clicks do.
TEST_P(ControlsBehaviour, RadioButtonsExcludeWithinTheirGroupAndCheckBoxesToggle) {
    Recorder logic;
    std::vector<int> checked;
    run(logic, [&](User& user) {
        Controls& c = user.controls();
        user.tick(21);
        user.tick(31);
        user.tick(22);
        user.tick(24);
        user.tick(24);
        user.tick(24);
        for (int id : {21, 22, 23, 24, 31, 32})
            if (c.checked(id)) checked.push_back(id);
        c.setChecked(22, false);
        c.setChecked(32, true);
        checked.push_back(0);
        for (int id : {21, 22, 23, 24, 31, 32})
            if (c.checked(id)) checked.push_back(id);
    });
    EXPECT_EQ(checked, (std::vector<int>{22, 24, 31, 0, 24, 32}));
    EXPECT_EQ(logic.events, (std::vector<std::string>{"click 21", "click 31", "click 22", "click 24", "click 24",
                                                      "click 24"}));
}

TEST_P(ControlsBehaviour, ListLinesKeepTheirDataThroughSorting) {
    Recorder logic;
    std::vector<std::string> lines;
    std::vector<std::optional<std::size_t>> data;
    std::optional<std::size_t> selectedData, found, afterClear;
    std::size_t countAfterClear = 1;
    run(logic, [&](User& user) {
        Controls& c = user.controls();
        c.addLine(40, "delta", 3);
        c.addLinesWithData(40, {{"Bravo", 1}, {"alpha", 0}, {"charlie", 2}});
        c.addLine(40, "echo");
        c.addLines(41, {"b", "a"});
        c.select(40, 0);  // the program's selection is not reported
        user.select(40, 1);
        for (std::size_t n = 0; n < c.lineCount(40); ++n) {
            lines.push_back(c.lineText(40, n));
            data.push_back(c.lineData(40, n));
        }
        lines.push_back(c.lineText(41, 0));
        data.push_back(c.lineData(41, 0));
        selectedData = c.selectedData(40);
        found = c.findData(40, 3);
        c.clearList(40);
        countAfterClear = c.lineCount(40);
        afterClear = c.selectedIndex(40);
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"alpha", "Bravo", "charlie", "delta", "echo", "b"}));
    EXPECT_EQ(data, (std::vector<std::optional<std::size_t>>{0u, 1u, 2u, 3u, std::nullopt, std::nullopt}));
    EXPECT_EQ(selectedData, 1u);
    EXPECT_EQ(found, 3u);
    EXPECT_EQ(countAfterClear, 0u);
    EXPECT_EQ(afterClear, std::nullopt);
    EXPECT_EQ(logic.events, std::vector<std::string>{"select 40"});
}

// Focus given in set-up holds when the dialog shows (11); the program's focus(41) moves it; focus
// on disabled 25 is ignored and 41 keeps it.
TEST_P(ControlsBehaviour, FocusGoesWhereTheDialogPutsItButNotToADisabledControl) {
    Recorder logic;
    logic.onSetUp = [](Controls& c) { c.focus(11); };
    std::vector<int> focused;
    run(logic, [&](User& user) {
        focused.push_back(user.focused());
        user.controls().focus(41);
        focused.push_back(user.focused());
        user.controls().enable(25, false);
        user.controls().focus(25);
        focused.push_back(user.focused());
    });
    EXPECT_EQ(focused, (std::vector<int>{11, 41, 41}));
}

// isShown reports a control's own flag, so 21 stays shown inside hidden frame 20 yet out of reach,
// while isEnabled on 31 follows disabled frame 30. A control hidden in set-up stays hidden once
// the dialog shows. Only the final typing into 11, reachable again, reports.
TEST_P(ControlsBehaviour, HiddenAndDisabledControlsAndFramesAreOutOfTheUsersReach) {
    Recorder logic;
    std::vector<bool> atSetUp;
    logic.onSetUp = [&](Controls& c) {
        c.setShown(12, false);
        atSetUp = {c.isShown(11), c.isShown(12), c.isShown(21)};
    };
    std::vector<bool> seen;
    run(logic, [&](User& user) {
        Controls& c = user.controls();
        atSetUp.push_back(c.isShown(12));
        atSetUp.push_back(user.canReach(12));
        c.setShown(11, false);
        c.setShown(20, false);
        c.enable(30, false);
        seen = {c.isShown(11), user.canReach(11), c.isShown(21), user.canReach(21), c.isEnabled(31),
                user.canReach(31)};
        c.setShown(11, true);
        c.setShown(20, true);
        c.enable(30, true);
        for (bool b : {c.isShown(11), user.canReach(11), user.canReach(21), c.isEnabled(31)}) seen.push_back(b);
        user.type(11, "typed");
    });
    EXPECT_EQ(atSetUp, (std::vector<bool>{true, false, true, false, false})) << "hidden before it showed";
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true, false, false, false, true, true, true, true}));
    EXPECT_EQ(logic.events, std::vector<std::string>{"text 11"});
}

// A refused OK leaves the dialog open, so button 60 still reaches command() and Cancel then ends
// it without asking canClose.
TEST_P(ControlsBehaviour, OkAsksTheDialogAndCancelDoesNot) {
    Recorder refusing;
    refusing.onOk = [](Controls&) { return false; };
    EXPECT_EQ(run(refusing,
                  [](User& user) {
                      user.press(kOk);
                      user.press(60);
                      user.press(kCancel);
                  }),
              kCancel);
    EXPECT_EQ(refusing.events, (std::vector<std::string>{"ok test", "command 60"}));

    Recorder accepting;
    std::string typed;
    accepting.onOk = [&](Controls& c) {
        // "xyz" typed into capitals box 10 with limit 3 is "XYZ"; text(10, 2) reads the first two,
        // "XY".
        typed = c.text(10, 2);
        return true;
    };
    EXPECT_EQ(run(accepting,
                  [](User& user) {
                      user.type(10, "xyz");
                      user.press(kOk);
                  }),
              kOk);
    EXPECT_EQ(typed, "XY");

    Recorder ending;
    // Ending in set-up skips the user steps and returns that result.
    ending.onSetUp = [](Controls& c) { c.end(kAbort); };
    EXPECT_EQ(run(ending, [](User&) { ADD_FAILURE() << "a dialog ended in its set-up is not shown"; }), kAbort);
}

}  // namespace
}  // namespace korvelin::ui
