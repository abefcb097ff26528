/*
 * Replays a test's queue of expected modal interactions. The expect* methods queue expectations in
 * order, and each dialog, message, progress run or file chooser that the code under test opens
 * must match the front of that queue, which is then popped. A dialog runs as a ScriptedDialog that
 * the logic sets up before the queued actions play against it. Snapshots, messages, progress
 * reports and printed pages are kept for inspection. A mismatch records a failure and returns a
 * cautious answer. ScriptedWindow stands in for a top-level window, and the destructor reports
 * expectations that were never met.
 */
#include "support/scripted_toolkit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ui/template_check.h"

namespace korvelin::test {

namespace {

// Carries only a size; makeImage builds it from the bitmap's width and height and keeps no pixels.
class ScriptedImage final : public ui::Image {
public:
    explicit ScriptedImage(ui::Size size) : size_(size) {}
    ui::Size size() const override { return size_; }

private:
    ui::Size size_;
};

}  // namespace

// ---- DialogScript ----

DialogScript& DialogScript::type(int id, std::string text) {
    // Each action fills only the fields its kind uses; the rest stay zero or empty.
    actions_.push_back({Action::Kind::Type, id, std::move(text), 0, {}});
    return *this;
}
DialogScript& DialogScript::tick(int id) {
    actions_.push_back({Action::Kind::Tick, id, {}, 0, {}});
    return *this;
}
DialogScript& DialogScript::select(int id, std::size_t line) {
    actions_.push_back({Action::Kind::Select, id, {}, line, {}});
    return *this;
}
DialogScript& DialogScript::press(int id) {
    actions_.push_back({Action::Kind::Press, id, {}, 0, {}});
    return *this;
}
DialogScript& DialogScript::cancel() {
    actions_.push_back({Action::Kind::Cancel, 0, {}, 0, {}});
    return *this;
}
DialogScript& DialogScript::then(std::function<void(ui::Controls&)> step) {
    actions_.push_back({Action::Kind::Then, 0, {}, 0, std::move(step)});
    return *this;
}

// ---- ScriptedToolkit ----

ScriptedToolkit::~ScriptedToolkit() {
    // Anything still queued at destruction was never shown. Each kind gets its own message, and
    // the final branch reads the entry as a progress expectation.
    for (const Expectation& left : expected_) {
        if (const auto* script = std::get_if<DialogScript>(&left))
            ADD_FAILURE() << "the dialog " << script->name_ << " was expected but never shown";
        else if (const auto* message = std::get_if<MessageExpectation>(&left))
            ADD_FAILURE() << "the message \"" << message->text << "\" was expected but never shown";
        else if (std::holds_alternative<FileChoiceExpectation>(left))
            ADD_FAILURE() << "the file chooser was expected but never shown";
        else
            ADD_FAILURE() << "the progress dialog \"" << std::get<ProgressExpectation>(left).caption
                          << "\" was expected but never shown";
    }
    EXPECT_EQ(waitDepth_, 0) << "the wait cursor was left on";
}

DialogScript& ScriptedToolkit::expect(const std::string& dialogName) {
    DialogScript script;
    script.name_ = dialogName;
    expected_.emplace_back(std::move(script));
    // Returns the queued script itself, so a test can chain actions onto it after queuing.
    return std::get<DialogScript>(expected_.back());
}

void ScriptedToolkit::expectMessage(const std::string& text, ui::MessageResult answer) {
    expected_.emplace_back(MessageExpectation{text, answer});
}

void ScriptedToolkit::expectProgress(const std::string& caption, int cancelAtReport) {
    expected_.emplace_back(ProgressExpectation{caption, cancelAtReport});
}

bool ScriptedToolkit::runWithProgress(ui::Owner, std::string_view caption, std::string_view text,
                                      const std::function<void(ui::Progress&)>& work) {
    // Logged before matching, so even an unexpected progress dialog appears in shown_. The log
    // takes the text, while matching uses the caption.
    shown_.push_back("progress " + std::string(text));
    if (expected_.empty() || !std::holds_alternative<ProgressExpectation>(expected_.front()) ||
        std::get<ProgressExpectation>(expected_.front()).caption != caption) {
        ADD_FAILURE() << "unexpected progress dialog \"" << caption << "\"";
        return false;
    }
    // Copied before pop_front removes it from the queue.
    const ProgressExpectation script = std::get<ProgressExpectation>(expected_.front());
    expected_.pop_front();
    struct ScriptedProgress final : ui::Progress {
        ScriptedToolkit& toolkit;
        int cancelAt;
        int count = 0;
        ScriptedProgress(ScriptedToolkit& t, int c) : toolkit(t), cancelAt(c) {}
        void report(std::string_view stage, int percent) override {
            EXPECT_GE(percent, 0);
            EXPECT_LE(percent, 100);
            toolkit.progressReports_.emplace_back(std::string(stage), percent);
            // With cancelAt 3, the third report throws ui::Cancelled, which unwinds work and makes
            // runWithProgress return false. A cancelAt of 0 or less never matches, because count
            // is already 1 at the first report.
            if (++count == cancelAt) throw ui::Cancelled();
        }
    } progress(*this, script.cancelAtReport);
    try {
        work(progress);
    } catch (const ui::Cancelled&) {
        return false;
    }
    // The work finished normally but reported fewer times than the cancel point, so the scripted
    // Cancel never took place.
    if (script.cancelAtReport > progress.count)
        ADD_FAILURE() << "the progress dialog ended after " << progress.count << " reports, before the Cancel";
    return true;
}

void ScriptedToolkit::expectFileChoice(std::optional<std::string> path) {
    expected_.emplace_back(FileChoiceExpectation{std::move(path)});
}

std::optional<std::string> ScriptedToolkit::chooseFileToOpen(ui::Owner, std::string_view caption,
                                                             std::string_view) {
    shown_.push_back("file chooser " + std::string(caption));
    if (expected_.empty() || !std::holds_alternative<FileChoiceExpectation>(expected_.front())) {
        ADD_FAILURE() << "unexpected file chooser \"" << caption << "\"";
        return std::nullopt;
    }
    // The queued path, present or nullopt, is returned as the choice.
    std::optional<std::string> path = std::get<FileChoiceExpectation>(expected_.front()).path;
    expected_.pop_front();
    return path;
}

int ScriptedToolkit::runDialog(ui::Owner, const ui::DialogTemplate& dialog, ui::Dialog& logic) {
    // The template is checked first, even for a dialog that turns out to be unexpected.
    ui::checkTemplate(dialog);
    shown_.push_back("dialog " + dialog.name);
    // The result starts as kCancel, so an unexpected dialog is recorded as cancelled.
    ShownDialog shown{dialog.name, dialog.caption, {}, {}, ui::kCancel};
    if (expected_.empty() || !std::holds_alternative<DialogScript>(expected_.front()) ||
        std::get<DialogScript>(expected_.front()).name_ != dialog.name) {
        ADD_FAILURE() << "unexpected dialog " << dialog.name;
        dialogs_.push_back(shown);
        return ui::kCancel;
    }
    const DialogScript script = std::get<DialogScript>(expected_.front());
    expected_.pop_front();

    ScriptedDialog controls(dialog, logic);
    // setUp runs before the start snapshot, so atStart shows the controls as the logic first fills
    // them.
    logic.setUp(controls);
    shown.atStart = controls.snapshot();
    for (const DialogScript::Action& action : script.actions_) {
        // Once a result exists, the remaining actions are dropped with a single failure.
        if (controls.result()) {
            ADD_FAILURE() << dialog.name << " had ended before the rest of its script";
            break;
        }
        switch (action.kind) {
            case DialogScript::Action::Kind::Type:
                controls.userType(action.id, action.text);
                break;
            case DialogScript::Action::Kind::Tick:
                controls.userTick(action.id);
                break;
            case DialogScript::Action::Kind::Select:
                controls.userSelect(action.id, action.line);
                break;
            case DialogScript::Action::Kind::Press:
                controls.userPress(action.id);
                break;
            case DialogScript::Action::Kind::Cancel:
                controls.userCancel();
                break;
            case DialogScript::Action::Kind::Then:
                action.step(controls);
                break;
        }
    }
    // A script that leaves the dialog open fails and is closed with Cancel, so a result always
    // exists for the dereference below.
    if (!controls.result()) {
        ADD_FAILURE() << dialog.name << " was still open at the end of its script";
        controls.end(ui::kCancel);
    }
    shown.atEnd = controls.snapshot();
    shown.result = *controls.result();
    dialogs_.push_back(shown);
    return shown.result;
}

ui::MessageResult ScriptedToolkit::showMessage(ui::Owner, std::string_view text, std::string_view caption,
                                               ui::MessageButtons buttons, ui::MessageIcon icon) {
    shown_.push_back("message " + std::string(text));
    messages_.push_back({std::string(text), std::string(caption), buttons, icon});
    // The fallback is No for YesNo, Cancel for OkCancel and Ok otherwise. It answers both
    // unexpected messages and queued answers that do not fit the buttons.
    const ui::MessageResult fallback = buttons == ui::MessageButtons::YesNo      ? ui::MessageResult::No
                                       : buttons == ui::MessageButtons::OkCancel ? ui::MessageResult::Cancel
                                                                                  : ui::MessageResult::Ok;
    if (expected_.empty() || !std::holds_alternative<MessageExpectation>(expected_.front()) ||
        std::get<MessageExpectation>(expected_.front()).text != text) {
        ADD_FAILURE() << "unexpected message \"" << text << "\" (caption \"" << caption << "\")";
        return fallback;
    }
    const ui::MessageResult answer = std::get<MessageExpectation>(expected_.front()).answer;
    expected_.pop_front();
    // Any button set other than YesNo and OkCancel accepts only Ok.
    bool fits = answer == ui::MessageResult::Ok;
    if (buttons == ui::MessageButtons::YesNo)
        fits = answer == ui::MessageResult::Yes || answer == ui::MessageResult::No;
    else if (buttons == ui::MessageButtons::OkCancel)
        fits = answer == ui::MessageResult::Ok || answer == ui::MessageResult::Cancel;
    if (!fits) {
        ADD_FAILURE() << "the message \"" << text << "\" has no such button to answer with";
        return fallback;
    }
    return answer;
}

std::unique_ptr<ui::Image> ScriptedToolkit::makeImage(const ui::Bitmap& bitmap) {
    // While refuseImages is set, every request yields nullptr.
    if (refuseImages) return nullptr;
    return std::make_unique<ScriptedImage>(ui::Size{bitmap.width, bitmap.height});
}

std::unique_ptr<ui::WindowHost> ScriptedToolkit::createWindow(const ui::WindowOptions& def,
                                                              ui::Window& logic) {
    auto window = std::make_unique<ScriptedWindow>(*this, def, logic);
    // The toolkit keeps a raw pointer; the window's destructor removes it from this list.
    windows_.push_back(window.get());
    return window;
}

bool ScriptedToolkit::selectPrinter(ui::Owner) {
    shown_.push_back("printer selection");
    return printerChosen;
}

bool ScriptedToolkit::print(ui::Owner, std::string_view title, ui::Printout& printout) {
    shown_.push_back("print " + std::string(title));
    // The printout gets the page size and font height before pageCount is asked. Each page is
    // drawn on a fresh RecordingCanvas whose texts and ops are stored per page.
    printout.setPrintParameters(pageSize, pageFontHeight);
    printout.pageCount();
    ui::printPages(printout, [&](int number) {
        RecordingCanvas canvas(pageSize, pageFontHeight, pageCharWidth);
        canvas.setFont(printout.font());
        printout.printPage(canvas, number);
        pages_.push_back(canvas.texts());
        pageOps_.push_back(canvas.ops());
        return true;
    });
    return true;
}

// ---- ScriptedWindow ----

ScriptedWindow::ScriptedWindow(ScriptedToolkit& toolkit, ui::WindowOptions def, ui::Window& logic)
    : toolkit_(toolkit), def_(std::move(def)), logic_(logic), client_(toolkit.clientSize) {
    // A std::function lets the lambda call itself for submenus; it captures by reference,
    // including itself.
    std::function<void(const std::vector<ui::MenuItem>&)> collect =
        [&](const std::vector<ui::MenuItem>& items) {
            for (const ui::MenuItem& item : items) {
                // Items with id 0 are skipped but their sub-items are still collected. A repeated
                // id keeps the enabled flag of the last item seen.
                if (item.id != 0) commands_[item.id] = item.enabled;
                collect(item.items);
            }
        };
    collect(def_.menu);
}

ScriptedWindow::~ScriptedWindow() {
    auto& list = toolkit_.windows_;
    // Erase-remove drops every entry that points at this window.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool ScriptedWindow::isCommandEnabled(int id) const {
    auto it = commands_.find(id);
    // A command not in the menu counts as disabled.
    return it != commands_.end() && it->second;
}

void ScriptedWindow::resize(ui::Size client) {
    client_ = client;
    // The logic hears of size changes only once the window is shown; show then passes the latest
    // size.
    if (shown_) logic_.sized(client_);
}

std::vector<std::string> ScriptedWindow::paint() {
    // Each paint uses a new canvas of the current client size, so the returned ops belong to this
    // paint alone.
    RecordingCanvas canvas(client_);
    logic_.paint(canvas);
    return canvas.ops();
}

void ScriptedWindow::choose(int id) {
    auto it = commands_.find(id);
    if (it == commands_.end()) {
        ADD_FAILURE() << def_.title << " has no menu command " << id;
        return;
    }
    if (!it->second) {
        ADD_FAILURE() << "menu command " << id << " of " << def_.title << " is disabled";
        return;
    }
    logic_.command(id);
}

void ScriptedWindow::click(ui::MouseButton button, ui::Point at) { logic_.mouseDown(button, at); }

void ScriptedWindow::show() {
    shown_ = true;
    logic_.sized(client_);
}

void ScriptedWindow::close() {
    // A window closes only once; later calls are ignored, and the logic's canClose can veto
    // closing.
    if (!open_ || !logic_.canClose()) return;
    open_ = false;
    logic_.closed();
}

void ScriptedWindow::place(ui::Point, ui::Size size) {
    client_ = size;
    if (shown_) logic_.sized(client_);
}

std::unique_ptr<ui::Canvas> ScriptedWindow::canvas() {
    // Drawing outside paint lands in `drawn_`; the canvas handed out forwards to it.
    class Forward final : public ui::Canvas {
    public:
        explicit Forward(RecordingCanvas& target) : target_(target) {}
        ui::Size size() const override { return target_.size(); }
        int fontHeight() const override { return target_.fontHeight(); }
        int textWidth(std::string_view t) const override { return target_.textWidth(t); }
        void setPen(int w, ui::Rgb c) override { target_.setPen(w, c); }
        void setBrush(ui::Rgb c) override { target_.setBrush(c); }
        void moveTo(ui::Point p) override { target_.moveTo(p); }
        void lineTo(ui::Point p) override { target_.lineTo(p); }
        void ellipse(ui::Rect box) override { target_.ellipse(box); }
        void rectangle(ui::Rect box) override { target_.rectangle(box); }
        void setFont(ui::Font f) override { target_.setFont(f); }
        void setFontSize(int pixels, bool bold) override { target_.setFontSize(pixels, bold); }
        void setTextColour(ui::Rgb c) override { target_.setTextColour(c); }
        void setTextAlign(ui::HAlign h, ui::VAlign v) override { target_.setTextAlign(h, v); }
        void textOut(ui::Point p, std::string_view t) override { target_.textOut(p, t); }
        void drawImage(const ui::Image& i, ui::Point p, bool inv) override { target_.drawImage(i, p, inv); }
        void fitLogicalSize(ui::Size s) override { target_.fitLogicalSize(s); }

    private:
        RecordingCanvas& target_;
    };
    // The returned canvas holds a reference to drawn_, so it must not outlive this window.
    return std::make_unique<Forward>(drawn_);
}

void ScriptedWindow::enableCommand(int id, bool enabled) {
    auto it = commands_.find(id);
    if (it == commands_.end()) {
        ADD_FAILURE() << def_.title << " has no menu command " << id;
        return;
    }
    it->second = enabled;
}

// The ranges are only stored.
void ScriptedWindow::setScrollRanges(int horizontal, int vertical) { scrollRanges_ = {horizontal, vertical}; }

}  // namespace korvelin::test
