#include "support/scripted_toolkit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ui/list_order.h"

namespace korvelin::test {

namespace {

using ui::ControlKind;

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool isButton(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::DefaultButton;
}
bool isEdit(ControlKind kind) { return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit; }
bool isCheckable(ControlKind kind) {
    return kind == ControlKind::CheckBox || kind == ControlKind::RadioButton;
}

// The live controls of a dialog run by the scripted toolkit.
class ScriptedControls final : public ui::Controls {
public:
    ScriptedControls(const ui::DialogTemplate& dialog, ui::Dialog& logic) : dialog_(dialog), logic_(logic) {
        for (const ui::ControlDef* def : ui::allControls(dialog)) {
            if (def->id == ui::kNoId) continue;
            ControlState state;
            state.def = def;
            state.text = def->text;
            state.limit = def->textLimit;
            snapshot_.controls[def->id] = state;
        }
    }

    const ControlsSnapshot& snapshot() const { return snapshot_; }
    std::optional<int> result() const { return result_; }

    // ---- the user's actions ----
    void userType(int id, const std::string& typed) {
        ControlState* state = find(id, "type into");
        if (!state || !usable(*state, id, isEdit(state->def->kind), "type into")) return;
        std::string text = state->def->upperCase ? upper(typed) : typed;
        if (state->limit > 0 && text.size() > state->limit) text.resize(state->limit);
        state->text = text;
        logic_.notify(*this, id, ui::Event::TextChanged);
    }

    void userTick(int id) {
        ControlState* state = find(id, "tick");
        if (!state || !usable(*state, id, isCheckable(state->def->kind), "tick")) return;
        if (state->def->kind == ControlKind::CheckBox)
            state->checked = !state->checked;
        else
            setChecked(id, true);
        logic_.notify(*this, id, ui::Event::Clicked);
    }

    void userSelect(int id, std::size_t line) {
        ControlState* state = find(id, "select in");
        if (!state || !usable(*state, id, state->def->kind == ControlKind::ListBox, "select in")) return;
        if (line >= state->lines.size()) {
            ADD_FAILURE() << dialog_.name << ": list " << id << " has no line " << line << " (it has "
                          << state->lines.size() << ")";
            return;
        }
        state->selected = line;
        if (state->def->notifyList) logic_.notify(*this, id, ui::Event::SelectionChanged);
    }

    void userPress(int id) {
        ControlState* state = find(id, "press");
        if (!state || !usable(*state, id, isButton(state->def->kind), "press")) return;
        if (id == ui::kOk) {
            if (logic_.canClose(*this)) end(ui::kOk);
        } else if (id == ui::kCancel) {
            end(ui::kCancel);
        } else {
            logic_.command(*this, id);
        }
    }

    void userCancel() { end(ui::kCancel); }

    // ---- ui::Controls ----
    void setText(int id, std::string_view text) override {
        if (ControlState* state = find(id, "set the text of")) {
            state->text = std::string(text);
            if (isEdit(state->def->kind)) logic_.notify(*this, id, ui::Event::TextChanged);
        }
    }
    std::string text(int id, std::size_t maxLength) const override {
        const ControlState* state = find(id, "read the text of");
        if (!state) return {};
        return state->text.substr(0, std::min(maxLength, state->text.size()));
    }
    void limitText(int id, std::size_t n) override {
        if (ControlState* state = find(id, "limit")) state->limit = n;
    }
    void enable(int id, bool enabled) override {
        if (ControlState* state = find(id, "enable")) state->enabled = enabled;
    }
    bool isEnabled(int id) const override {
        const ControlState* state = find(id, "test");
        return state && state->enabled;
    }
    bool checked(int id) const override {
        const ControlState* state = find(id, "read the check of");
        return state && state->checked;
    }
    void setChecked(int id, bool on) override {
        ControlState* state = find(id, "check");
        if (!state) return;
        if (!isCheckable(state->def->kind)) {
            ADD_FAILURE() << dialog_.name << ": control " << id << " cannot be checked";
            return;
        }
        if (on && state->def->kind == ControlKind::RadioButton) {
            for (auto& [otherId, other] : snapshot_.controls)
                if (other.def->kind == ControlKind::RadioButton && other.def->group == state->def->group)
                    other.checked = false;
        }
        state->checked = on;
    }
    void clearList(int id) override {
        if (ControlState* state = list(id)) {
            state->lines.clear();
            state->selected.reset();
        }
    }
    void addLine(int id, std::string_view line) override {
        ControlState* state = list(id);
        if (!state) return;
        if (state->def->sortedList)
            state->lines.insert(std::upper_bound(state->lines.begin(), state->lines.end(), line,
                                                 [](std::string_view a, const std::string& b) {
                                                     return ui::listOrderLess(a, b);
                                                 }),
                                std::string(line));
        else
            state->lines.emplace_back(line);
    }
    void addLines(int id, const std::vector<std::string>& lines) override {
        for (const std::string& line : lines) addLine(id, line);
    }
    std::size_t lineCount(int id) const override {
        const ControlState* state = find(id, "count the lines of");
        return state ? state->lines.size() : 0;
    }
    std::string lineText(int id, std::size_t n) const override {
        const ControlState* state = find(id, "read a line of");
        if (!state || n >= state->lines.size()) {
            ADD_FAILURE() << dialog_.name << ": list " << id << " has no line " << n;
            return {};
        }
        return state->lines[n];
    }
    std::optional<std::size_t> selectedIndex(int id) const override {
        const ControlState* state = find(id, "read the selection of");
        return state ? state->selected : std::nullopt;
    }
    void select(int id, std::optional<std::size_t> n) override {
        if (ControlState* state = list(id))
            state->selected = (n && *n < state->lines.size()) ? n : std::nullopt;
    }
    void end(int result) override {
        if (!result_) result_ = result;
    }
    ui::Owner owner() const override { return ui::Owner(const_cast<ScriptedControls*>(this)); }

private:
    ControlState* find(int id, const char* what) {
        auto it = snapshot_.controls.find(id);
        if (it == snapshot_.controls.end()) {
            ADD_FAILURE() << dialog_.name << " has no control " << id << " to " << what;
            return nullptr;
        }
        return &it->second;
    }
    const ControlState* find(int id, const char* what) const {
        return const_cast<ScriptedControls*>(this)->find(id, what);
    }
    ControlState* list(int id) {
        ControlState* state = find(id, "fill");
        if (state && state->def->kind != ControlKind::ListBox) {
            ADD_FAILURE() << dialog_.name << ": control " << id << " is not a list box";
            return nullptr;
        }
        return state;
    }
    bool usable(const ControlState& state, int id, bool rightKind, const char* what) const {
        if (!rightKind) {
            ADD_FAILURE() << dialog_.name << ": the user cannot " << what << " control " << id;
            return false;
        }
        if (!state.enabled) {
            ADD_FAILURE() << dialog_.name << ": control " << id << " is disabled; the user cannot " << what
                          << " it";
            return false;
        }
        return true;
    }

    const ui::DialogTemplate& dialog_;
    ui::Dialog& logic_;
    ControlsSnapshot snapshot_;
    std::optional<int> result_;
};

class ScriptedImage final : public ui::Image {
public:
    explicit ScriptedImage(ui::Size size) : size_(size) {}
    ui::Size size() const override { return size_; }

private:
    ui::Size size_;
};

}  // namespace

// ---- ControlsSnapshot ----

const ControlState& ControlsSnapshot::at(int id) const {
    static const ControlState kMissing;
    auto it = controls.find(id);
    if (it == controls.end()) {
        ADD_FAILURE() << "no control " << id;
        return kMissing;
    }
    return it->second;
}

std::vector<int> ControlsSnapshot::checkedIds() const {
    std::vector<int> ids;
    for (const auto& [id, state] : controls)
        if (state.checked) ids.push_back(id);
    return ids;
}

// ---- DialogScript ----

DialogScript& DialogScript::type(int id, std::string text) {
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
    for (const Expectation& left : expected_) {
        if (const auto* script = std::get_if<DialogScript>(&left))
            ADD_FAILURE() << "the dialog " << script->name_ << " was expected but never shown";
        else
            ADD_FAILURE() << "the message \"" << std::get<MessageExpectation>(left).text
                          << "\" was expected but never shown";
    }
    EXPECT_EQ(waitDepth_, 0) << "the wait cursor was left on";
}

DialogScript& ScriptedToolkit::expect(const std::string& dialogName) {
    DialogScript script;
    script.name_ = dialogName;
    expected_.emplace_back(std::move(script));
    return std::get<DialogScript>(expected_.back());
}

void ScriptedToolkit::expectMessage(const std::string& text, ui::MessageResult answer) {
    expected_.emplace_back(MessageExpectation{text, answer});
}

int ScriptedToolkit::runDialog(ui::Owner, const ui::DialogTemplate& dialog, ui::Dialog& logic) {
    shown_.push_back("dialog " + dialog.name);
    ShownDialog shown{dialog.name, dialog.caption, {}, {}, ui::kCancel};
    if (expected_.empty() || !std::holds_alternative<DialogScript>(expected_.front()) ||
        std::get<DialogScript>(expected_.front()).name_ != dialog.name) {
        ADD_FAILURE() << "unexpected dialog " << dialog.name;
        dialogs_.push_back(shown);
        return ui::kCancel;
    }
    const DialogScript script = std::get<DialogScript>(expected_.front());
    expected_.pop_front();

    ScriptedControls controls(dialog, logic);
    logic.setUp(controls);
    shown.atStart = controls.snapshot();
    for (const DialogScript::Action& action : script.actions_) {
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
    if (!controls.result()) {
        ADD_FAILURE() << dialog.name << " was still open at the end of its script";
        controls.end(ui::kCancel);
    }
    shown.atEnd = controls.snapshot();
    shown.result = *controls.result();
    dialogs_.push_back(shown);
    return shown.result;
}

ui::MessageResult ScriptedToolkit::message(ui::Owner, std::string_view text, std::string_view caption,
                                           ui::MessageButtons buttons, ui::MessageIcon icon) {
    shown_.push_back("message " + std::string(text));
    messages_.push_back({std::string(text), std::string(caption), buttons, icon});
    const ui::MessageResult fallback =
        buttons == ui::MessageButtons::YesNo ? ui::MessageResult::No : ui::MessageResult::Ok;
    if (expected_.empty() || !std::holds_alternative<MessageExpectation>(expected_.front()) ||
        std::get<MessageExpectation>(expected_.front()).text != text) {
        ADD_FAILURE() << "unexpected message \"" << text << "\" (caption \"" << caption << "\")";
        return fallback;
    }
    const ui::MessageResult answer = std::get<MessageExpectation>(expected_.front()).answer;
    expected_.pop_front();
    const bool fits = buttons == ui::MessageButtons::YesNo ? answer != ui::MessageResult::Ok
                                                           : answer == ui::MessageResult::Ok;
    if (!fits) {
        ADD_FAILURE() << "the message \"" << text << "\" has no such button to answer with";
        return fallback;
    }
    return answer;
}

std::unique_ptr<ui::Image> ScriptedToolkit::makeImage(const ui::Bitmap& bitmap) {
    if (refuseImages) return nullptr;
    return std::make_unique<ScriptedImage>(ui::Size{bitmap.width, bitmap.height});
}

std::unique_ptr<ui::WindowHost> ScriptedToolkit::createWindow(const ui::WindowOptions& def,
                                                              ui::Window& logic) {
    auto window = std::make_unique<ScriptedWindow>(*this, def, logic);
    windows_.push_back(window.get());
    return window;
}

bool ScriptedToolkit::selectPrinter(ui::Owner) {
    shown_.push_back("printer selection");
    return printerChosen;
}

bool ScriptedToolkit::print(ui::Owner, std::string_view title, ui::Printout& printout) {
    shown_.push_back("print " + std::string(title));
    printout.setPrintParameters(pageSize, pageFontHeight);
    const int count = printout.pageCount();
    for (int page = 1; page <= std::max(count, 1); ++page) {
        RecordingCanvas canvas(pageSize, pageFontHeight);
        printout.printPage(canvas, page);
        pages_.push_back(canvas.texts());
        if (!printout.hasNextPage()) break;
    }
    return true;
}

// ---- ScriptedWindow ----

ScriptedWindow::ScriptedWindow(ScriptedToolkit& toolkit, ui::WindowOptions def, ui::Window& logic)
    : toolkit_(toolkit), def_(std::move(def)), logic_(logic), client_(toolkit.clientSize) {
    std::function<void(const std::vector<ui::MenuItem>&)> collect =
        [&](const std::vector<ui::MenuItem>& items) {
            for (const ui::MenuItem& item : items) {
                if (item.id != 0) commands_[item.id] = item.enabled;
                collect(item.items);
            }
        };
    collect(def_.menu);
}

ScriptedWindow::~ScriptedWindow() {
    auto& list = toolkit_.windows_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool ScriptedWindow::isCommandEnabled(int id) const {
    auto it = commands_.find(id);
    return it != commands_.end() && it->second;
}

void ScriptedWindow::resize(ui::Size client) {
    client_ = client;
    if (shown_) logic_.sized(client_);
}

std::vector<std::string> ScriptedWindow::paint() {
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
        void setPen(int w, ui::Rgb c) override { target_.setPen(w, c); }
        void moveTo(ui::Point p) override { target_.moveTo(p); }
        void lineTo(ui::Point p) override { target_.lineTo(p); }
        void ellipse(ui::Rect box) override { target_.ellipse(box); }
        void floodFill(ui::Point p, ui::Rgb b) override { target_.floodFill(p, b); }
        void setTextAlign(ui::HAlign h, ui::VAlign v) override { target_.setTextAlign(h, v); }
        void textOut(ui::Point p, std::string_view t) override { target_.textOut(p, t); }
        void drawImage(const ui::Image& i, ui::Point p, bool inv) override { target_.drawImage(i, p, inv); }
        void fitLogicalSize(ui::Size s) override { target_.fitLogicalSize(s); }

    private:
        RecordingCanvas& target_;
    };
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

void ScriptedWindow::setScrollRanges(int horizontal, int vertical) { scrollRanges_ = {horizontal, vertical}; }

}  // namespace korvelin::test
