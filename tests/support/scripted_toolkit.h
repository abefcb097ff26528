#pragma once
// The scripted toolkit: runs dialogs, message boxes, windows and print-outs headless.
// A test queues, in order, what the user does in each dialog and how each message box
// is answered; the toolkit plays it and writes down everything shown:
//
//     ScriptedToolkit ui;
//     ui.expect("ID_ENTRY").type(350, "abc").press(ui::kOk);
//     ui.expectMessage("ABC was not found.");
//     ui.expectProgress("Korvelin", /*cancelAtReport=*/3);
//     ...
//     EXPECT_EQ(ui.dialogs()[0].atStart.text(350), "");
//
// A dialog or message that was not expected, a control id that the template lacks, an
// action on a disabled or hidden control, a dialog left open at the end of its script,
// and expectations left over at the end of the test all fail the test. A template that
// is not sound is refused with ui::TemplateError, as on Qt.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "support/recording_canvas.h"
#include "support/scripted_dialog.h"
#include "ui/toolkit.h"

namespace korvelin::test {

class DialogScript {
public:
    // Replaces the box's text by typing `text` (capitals and the length limit apply).
    DialogScript& type(int id, std::string text);
    // Clicks a check box (toggles it) or a radio button (checks it).
    DialogScript& tick(int id);
    // Selects line n (from 0) of a list box.
    DialogScript& select(int id, std::size_t line);
    DialogScript& press(int id);
    // The Escape key or the close box.
    DialogScript& cancel();
    // Looks at (or changes) the live controls at this point of the script.
    DialogScript& then(std::function<void(ui::Controls&)> step);

private:
    friend class ScriptedToolkit;
    struct Action {
        enum class Kind { Type, Tick, Select, Press, Cancel, Then } kind;
        int id = 0;
        std::string text;
        std::size_t line = 0;
        std::function<void(ui::Controls&)> step;
    };
    std::string name_;
    std::vector<Action> actions_;
};

struct ShownDialog {
    std::string name;
    std::string caption;
    ControlsSnapshot atStart;  // after set-up, as the user first saw it
    ControlsSnapshot atEnd;
    int result = ui::kCancel;
};

struct ShownMessage {
    std::string text;
    std::string caption;
    ui::MessageButtons buttons = ui::MessageButtons::Ok;
    ui::MessageIcon icon = ui::MessageIcon::None;
};

class ScriptedToolkit;

// A window hosted by the scripted toolkit. Tests drive it through its helpers.
class ScriptedWindow final : public ui::WindowHost {
public:
    ScriptedWindow(ScriptedToolkit& toolkit, ui::WindowOptions def, ui::Window& logic);
    ~ScriptedWindow() override;

    const ui::WindowOptions& def() const { return def_; }
    bool shown() const { return shown_; }
    bool isCommandEnabled(int id) const;
    ui::Point scrollRanges() const { return scrollRanges_; }
    // What was drawn outside paint requests.
    const RecordingCanvas& drawn() const { return drawn_; }
    int invalidations() const { return invalidations_; }
    // Sets the client size a later show() or resize() reports.
    void resize(ui::Size client);

    // Runs a paint request and returns what it drew.
    std::vector<std::string> paint();
    // The user chose a menu command (it must exist and be enabled).
    void choose(int id);
    void click(ui::MouseButton button, ui::Point at);

    void show() override;
    void close() override;
    bool isOpen() const override { return open_; }
    void focus() override { ++focusRequests_; }
    void place(ui::Point topLeft, ui::Size size) override;
    ui::Size clientSize() const override { return client_; }
    void invalidate() override { ++invalidations_; }
    std::unique_ptr<ui::Canvas> canvas() override;
    void enableCommand(int id, bool enabled) override;
    void setStatusText(std::string_view text) override { statusText_ = text; }
    const std::string& statusText() const { return statusText_; }
    void setScrollRanges(int horizontal, int vertical) override;
    void setScrollPosition(ui::Point position) override { scrollPosition_ = position; }
    ui::Point scrollPosition() const override { return scrollPosition_; }
    void captureMouse(bool captured) override { captured_ = captured; }
    ui::Owner owner() const override { return ui::Owner(const_cast<ScriptedWindow*>(this)); }

    int focusRequests() const { return focusRequests_; }

private:
    ScriptedToolkit& toolkit_;
    ui::WindowOptions def_;
    std::string statusText_;
    ui::Window& logic_;
    std::map<int, bool> commands_;
    bool shown_ = false;
    bool open_ = true;
    bool captured_ = false;
    int invalidations_ = 0;
    int focusRequests_ = 0;
    ui::Size client_;
    ui::Point scrollRanges_{0, 0};
    ui::Point scrollPosition_{0, 0};
    RecordingCanvas drawn_;
};

class ScriptedToolkit final : public ui::Toolkit {
public:
    ScriptedToolkit() = default;
    ~ScriptedToolkit() override;

    // The next thing shown must be this dialog; the script says what the user does.
    DialogScript& expect(const std::string& dialogName);
    // The next thing shown must be a message box with this text; it is answered so.
    void expectMessage(const std::string& text, ui::MessageResult answer = ui::MessageResult::Ok);
    // The next thing shown must be the file chooser; the user picks `path`, or cancels
    // with nothing.
    void expectFileChoice(std::optional<std::string> path);

    // The next thing shown must be a progress dialog with this caption. The user presses
    // Cancel at its report number `cancelAtReport` (from 1), or never (0).
    void expectProgress(const std::string& caption, int cancelAtReport = 0);
    // Every report of every progress dialog: the stage and the percentage.
    const std::vector<std::pair<std::string, int>>& progressReports() const { return progressReports_; }

    const std::vector<ShownDialog>& dialogs() const { return dialogs_; }
    const std::vector<ShownMessage>& messages() const { return messages_; }
    // Everything shown, in order: "dialog NAME" and "message TEXT".
    const std::vector<std::string>& shown() const { return shown_; }
    const std::vector<ScriptedWindow*>& windows() const { return windows_; }
    ScriptedWindow& window(std::size_t n = 0) const { return *windows_.at(n); }
    int waitDepth() const { return waitDepth_; }
    // Printed pages, each the lines drawn on it.
    const std::vector<std::vector<std::string>>& printedPages() const { return pages_; }
    // Printed pages, each every drawing call on it (as the recording canvas writes them).
    const std::vector<std::vector<std::string>>& printedPageOps() const { return pageOps_; }

    // Settings a test may change.
    long colours = 256;
    ui::Size clientSize{1024, 700};
    bool refuseImages = false;
    bool printerChosen = true;
    ui::Size pageSize{2400, 3200};
    int pageFontHeight = 50;
    int pageCharWidth = 30;

    int runDialog(ui::Owner owner, const ui::DialogTemplate& dialog, ui::Dialog& logic) override;
    ui::MessageResult showMessage(ui::Owner owner, std::string_view text, std::string_view caption,
                                  ui::MessageButtons buttons, ui::MessageIcon icon) override;
    bool runWithProgress(ui::Owner owner, std::string_view caption, std::string_view text,
                         const std::function<void(ui::Progress&)>& work) override;
    void beginWait() override { ++waitDepth_; }
    void endWait() override { --waitDepth_; }
    long displayColours() const override { return colours; }
    std::unique_ptr<ui::Image> makeImage(const ui::Bitmap& bitmap) override;
    std::unique_ptr<ui::WindowHost> createWindow(const ui::WindowOptions& def, ui::Window& logic) override;
    void runEventLoop() override {}
    std::optional<std::string> chooseFileToOpen(ui::Owner owner, std::string_view caption,
                                                std::string_view filter) override;
    bool selectPrinter(ui::Owner owner) override;
    bool print(ui::Owner owner, std::string_view title, ui::Printout& printout) override;

private:
    friend class ScriptedWindow;
    struct MessageExpectation {
        std::string text;
        ui::MessageResult answer;
    };
    struct ProgressExpectation {
        std::string caption;
        int cancelAtReport;
    };
    struct FileChoiceExpectation {
        std::optional<std::string> path;
    };
    using Expectation =
        std::variant<DialogScript, MessageExpectation, ProgressExpectation, FileChoiceExpectation>;

    std::deque<Expectation> expected_;
    std::vector<ShownDialog> dialogs_;
    std::vector<ShownMessage> messages_;
    std::vector<std::pair<std::string, int>> progressReports_;
    std::vector<std::string> shown_;
    std::vector<ScriptedWindow*> windows_;
    std::vector<std::vector<std::string>> pages_;
    std::vector<std::vector<std::string>> pageOps_;
    int waitDepth_ = 0;
};

}  // namespace korvelin::test
