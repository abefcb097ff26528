/*
 * Builds a Qt modal dialog from a DialogTemplate and serves the Controls calls that the dialog's
 * logic uses to read and change it. The constructor checks the template, then build() walks the
 * controls recursively and files every control that has an id in controls_, with its text limit in
 * limits_. Every later call looks its widget up through find(), which throws logic_error for an
 * unknown id. User actions reach logic_ through guarded() handlers, and programSelecting_ keeps
 * the program's own list changes from being reported. run() calls setUp before showing anything,
 * and end() keeps only the first result, so a dialog ended during set-up is never shown.
 */
#include "ui/qt/qt_dialog.h"

#include <QAbstractListModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <stdexcept>

#include "ui/list_order.h"
#include "ui/qt/handler_guard.h"
#include "ui/qt/text_codec.h"
#include "ui/template_check.h"

namespace korvelin::ui::qt {

namespace {

// Letters a to z as capitals.
void toCapitals(QString& text) {
    // Only ASCII a to z change; accented and other letters are left as they are. The fixed gap
    // between the two ranges turns 'q' into 'Q'.
    for (QChar& c : text)
        if (c >= 'a' && c <= 'z') c = QChar(c.unicode() - 'a' + 'A');
}

// Shows typed letters a to z as capitals, as they are typed.
class CapitalsValidator final : public QValidator {
public:
    using QValidator::QValidator;
    // The input is changed in place and always accepted, so no keystroke is ever refused. The
    // cursor position is left alone, which stays valid because each character is replaced by
    // exactly one other.
    State validate(QString& input, int&) const override {
        toCapitals(input);
        return Acceptable;
    }
};

// The lines of a list box and the numbers they carry. Lines are held in the program's
// character set and turned into Qt text only when shown, so lists of 100,000 lines fill
// and scroll quickly.
class LineListModel final : public QAbstractListModel {
public:
    // sorted_ is fixed for the model's life; a sorted model keeps lines_ in listOrderLess order
    // after every add().
    LineListModel(bool sorted, QObject* parent) : QAbstractListModel(parent), sorted_(sorted) {}

    // A flat list has no children, so any valid parent gets zero rows.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(lines_.size());
    }
    // Only display text is served, and it is converted on each call, so only the rows a view
    // paints cost a conversion; other roles and rows past the end give an empty QVariant.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= static_cast<int>(lines_.size()))
            return {};
        return toQt(lines_[static_cast<std::size_t>(index.row())].text);
    }

    const std::vector<ListLine>& lines() const { return lines_; }

    // clearList() sets programSelecting_ around this call, so a selection change caused by the
    // reset is not reported.
    void clear() {
        beginResetModel();
        lines_.clear();
        endResetModel();
    }
    void add(std::vector<ListLine> added) {
        // An empty batch returns before any signal; otherwise the unsorted branch would announce a
        // row range ending before it starts.
        if (added.empty()) return;
        const auto less = [](const ListLine& a, const ListLine& b) { return listOrderLess(a.text, b.text); };
        if (!sorted_) {
            const int first = static_cast<int>(lines_.size());
            // Rows are appended at the end; with 3 lines present and 2 added, rows 3 to 4 are
            // announced.
            beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
            lines_.insert(lines_.end(), std::make_move_iterator(added.begin()),
                          std::make_move_iterator(added.end()));
            endInsertRows();
            return;
        }
        if (added.size() == 1) {
            // upper_bound puts the new line after any equal ones, so equal texts keep the order
            // they were added in. For A, C, C plus a new C, the row is 3.
            const auto at = std::upper_bound(lines_.begin(), lines_.end(), added.front(), less);
            const int row = static_cast<int>(at - lines_.begin());
            beginInsertRows({}, row, row);
            lines_.insert(at, std::move(added.front()));
            endInsertRows();
            return;
        }
        // Several lines are inserted with one reset and a stable sort rather than one insert each.
        // Old lines were already in order, and the new ones sort after equal old ones, which is
        // the same rule the single-line branch follows.
        beginResetModel();
        lines_.insert(lines_.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
        std::stable_sort(lines_.begin(), lines_.end(), less);
        endResetModel();
    }

private:
    bool sorted_;
    // Row n of every view is lines_[n]; lineText, lineData and selectedIndex index it directly.
    std::vector<ListLine> lines_;
};

// buildContainer uses this to decide which controls take a preceding label's mnemonic.
bool isEdit(ControlKind kind) { return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit; }

// The text of a multi-line edit box has carriage return and line feed line ends.
std::string toProgramLines(const QString& text) {
    // QPlainTextEdit separates lines with "\n", so "a\nb" (3 characters) becomes "a\r\nb" (4).
    QString crlf = text;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return fromQt(crlf);
}

// Only CR LF pairs become "\n"; a lone "\r" is kept as it is.
QString fromProgramLines(std::string_view text) {
    QString s = toQt(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

// The length of a multi-line box's text in the program, where a line break is CR LF.
std::size_t programLength(const QString& text) {
    // Each "\n" counts once more, because it stands for CR LF: "ab\ncd" has 5 QString units and a
    // program length of 6.
    return static_cast<std::size_t>(text.size() + text.count(QChar('\n')));
}

// The longest start of a multi-line box's text whose program length is at most `limit`.
QString cutToProgramLength(const QString& text, std::size_t limit) {
    // A line break that does not fit is dropped whole, never half a CR LF. For "ab\ncd" with limit
    // 3: a makes 1, b makes 2, and the break would make 4, so "ab" is kept.
    std::size_t used = 0;
    qsizetype n = 0;
    for (; n < text.size(); ++n) {
        const std::size_t width = text[n] == QChar('\n') ? 2 : 1;
        if (used + width > limit) break;
        used += width;
    }
    return text.left(n);
}

// Every alignment is vertically centred; Left, and any value not listed, falls through to left
// alignment.
Qt::Alignment toAlignment(TextAlign align) {
    switch (align) {
        case TextAlign::Centre:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case TextAlign::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case TextAlign::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

QtDialog::QtDialog(QWidget* parent, const DialogTemplate& dialog, Dialog& logic)
    : QDialog(parent), template_(dialog), logic_(logic) {
    // The template is checked before any widget is built, so a refused template throws with no
    // controls made.
    checkTemplate(dialog);
    setObjectName(QString::fromStdString(dialog.name));
    setWindowTitle(toQt(dialog.caption));
    // Drops the title bar's context-help button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    for (const ControlDef& def : dialog.controls) layout->addWidget(build(def));
    // A fixed-size constraint makes the dialog follow its layout's size hint, so showing or hiding
    // a control resizes it and the user cannot.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// setUp runs before exec(). If the logic calls end() during set-up, endedWith_ is already set and
// the dialog is never shown.
int QtDialog::run() {
    logic_.setUp(*this);
    if (endedWith_) return *endedWith_;
    // running_ tells end() whether done() can close a running exec(); before exec(), end() only
    // records the result.
    running_ = true;
    const int result = exec();
    running_ = false;
    // endedWith_ holds the id given to end(), which pressed() and reject() both use; exec()'s own
    // code is used only if the dialog closed some other way.
    return endedWith_.value_or(result);
}

QWidget* QtDialog::build(const ControlDef& def) {
    QWidget* widget = nullptr;
    switch (def.kind) {
        case ControlKind::Frame:
        case ControlKind::Row:
        case ControlKind::Grid:
        case ControlKind::Buttons:
            widget = buildContainer(def);
            break;
        case ControlKind::Static:
            widget = buildLabel(def);
            break;
        case ControlKind::Edit:
            widget = buildEdit(def);
            break;
        case ControlKind::MultiLineEdit:
            widget = buildMultiLineEdit(def);
            break;
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            widget = buildCheckOrRadio(def);
            break;
        case ControlKind::PushButton:
        case ControlKind::DefaultButton:
            widget = buildPushButton(def);
            break;
        case ControlKind::ListBox:
            widget = buildListBox(def);
            break;
        case ControlKind::Line:
            widget = buildLine();
            break;
    }
    // Controls without an id get no entry, so find() cannot reach them; the id as object name lets
    // tests look widgets up.
    if (def.id != kNoId) {
        controls_[def.id] = widget;
        limits_[def.id] = def.textLimit;
        widget->setObjectName(QString::number(def.id));
    }
    return widget;
}

QWidget* QtDialog::buildLabel(const ControlDef& def) {
    const QString text = toQt(def.text);
    // An unnamed label first shows its text without the mnemonic; buildContainer puts the '&' text
    // back when an edit or list follows. A named label is set to plain text, so text set later is
    // never read as rich text.
    auto* label = new QLabel(def.id == kNoId ? withoutMnemonic(text) : text);
    if (def.id != kNoId) label->setTextFormat(Qt::PlainText);
    label->setAlignment(toAlignment(def.align));
    return label;
}

QWidget* QtDialog::buildEdit(const ControlDef& def) {
    auto* edit = new QLineEdit(toQt(def.text));
    // The validator is parented to the edit and deleted with it; setText() detects capitals boxes
    // by this validator's type.
    if (def.upperCase) edit->setValidator(new CapitalsValidator(edit));
    // A limit of 0 leaves QLineEdit's default maximum length.
    if (def.textLimit > 0) edit->setMaxLength(static_cast<int>(def.textLimit));
    if (def.widthChars > 0) edit->setMinimumWidth(fontMetrics().averageCharWidth() * (def.widthChars + 2));
    const int id = def.id;
    // textChanged also fires for setText(), so changes the program makes are reported like the
    // user's typing.
    connect(edit, &QLineEdit::textChanged, this,
            [this, id] { guarded([&] { logic_.notify(*this, id, Event::TextChanged); }); });
    return edit;
}

QWidget* QtDialog::buildMultiLineEdit(const ControlDef& def) {
    auto* edit = new QPlainTextEdit(toQt(def.text));
    // Tab moves the focus instead of inserting a tab, as in the other controls.
    edit->setTabChangesFocus(true);
    edit->setMinimumWidth(fontMetrics().averageCharWidth() * (def.widthChars > 0 ? def.widthChars + 2 : 40));
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 4 + 12);
    const int id = def.id;
    // QPlainTextEdit has no maximum length, so this handler enforces limits_ itself. The cut text
    // fires textChanged again, and that second call reports it.
    connect(edit, &QPlainTextEdit::textChanged, this, [this, id, edit] {
        guarded([&] {
            const QString now = edit->toPlainText();
            // The limit is read on each change, so a later limitText() applies to later typing; 0
            // means no limit.
            const std::size_t limit = limits_[id];
            if (limit > 0 && programLength(now) > limit) {
                // Cutting changes the text again, and that change is reported.
                edit->setPlainText(cutToProgramLength(now, limit));
                // setPlainText leaves the cursor at the start, so it is moved back to the end
                // where typing went on.
                edit->moveCursor(QTextCursor::End);
                return;
            }
            std::string shown = toProgramLines(now);
            // Only a change in the CR LF text is reported, so setting the same text again, or an
            // edit that leaves the text as it was, notifies nothing.
            if (shown == multiLineText_[id]) return;
            multiLineText_[id] = std::move(shown);
            logic_.notify(*this, id, Event::TextChanged);
        });
    });
    // Seeded with the starting text, so the first report needs a real change.
    multiLineText_[id] = toProgramLines(edit->toPlainText());
    return edit;
}

QWidget* QtDialog::buildCheckOrRadio(const ControlDef& def) {
    const QString text = toQt(def.text);
    // The cast gives both branches of the conditional one type.
    QAbstractButton* box = def.kind == ControlKind::CheckBox ? static_cast<QAbstractButton*>(new QCheckBox(text))
                                                             : new QRadioButton(text);
    if (def.kind == ControlKind::RadioButton) {
        // Radio buttons sharing def.group share one QButtonGroup, made on first use and parented
        // to the dialog; a new QButtonGroup is exclusive, so one checked button unchecks the rest.
        QButtonGroup*& group = radioGroups_[def.group];
        if (!group) group = new QButtonGroup(this);
        group->addButton(box);
    }
    const int id = def.id;
    // clicked is not emitted by setChecked(), so only the user's clicks are reported.
    connect(box, &QAbstractButton::clicked, this,
            [this, id] { guarded([&] { logic_.notify(*this, id, Event::Clicked); }); });
    return box;
}

QWidget* QtDialog::buildPushButton(const ControlDef& def) {
    auto* push = new QPushButton(toQt(def.text));
    // Only a DefaultButton is default or auto-default; with autoDefault off on the others, Enter
    // keeps going to the default button even when another push button has the focus.
    push->setDefault(def.kind == ControlKind::DefaultButton);
    push->setAutoDefault(def.kind == ControlKind::DefaultButton);
    const int id = def.id;
    // OK, Cancel and all other buttons are routed through pressed().
    connect(push, &QPushButton::clicked, this, [this, id] { guarded([&] { pressed(id); }); });
    return push;
}

QWidget* QtDialog::buildListBox(const ControlDef& def) {
    auto* view = new QListView;
    // Uniform sizes let the view skip measuring each row, which keeps very long lists fast.
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The model is parented to the view and deleted with it; listModel() casts back to this type.
    view->setModel(new LineListModel(def.sortedList, view));
    view->setMinimumWidth(fontMetrics().averageCharWidth() * (def.widthChars > 0 ? def.widthChars + 4 : 48));
    view->setMinimumHeight(view->fontMetrics().lineSpacing() * 10);
    // Lists without notifyList report nothing on selection.
    if (def.notifyList) {
        // The selection, not the current line: a list that gains the keyboard focus gets
        // a current line without a selected one, and a click on that line then selects
        // it without moving the current line.
        const int id = def.id;
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, id] {
            if (!programSelecting_) guarded([&] { logic_.notify(*this, id, Event::SelectionChanged); });
        });
    }
    return view;
}

QWidget* QtDialog::buildLine() {
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

// A Frame becomes a titled group box; Row, Grid and Buttons are bare widgets with zero margins, so
// they line up with the controls around them. Children fill a grid left to right; with 2 columns,
// five children land at (0,0), (0,1), (1,0), (1,1) and (2,0).
QWidget* QtDialog::buildContainer(const ControlDef& def) {
    QWidget* box = nullptr;
    if (def.kind == ControlKind::Frame) {
        auto* group = new QGroupBox(toQt(def.text));
        box = group;
    } else {
        box = new QWidget;
    }
    auto* grid = new QGridLayout(box);
    if (def.kind != ControlKind::Frame) grid->setContentsMargins(0, 0, 0, 0);
    // A column count of zero or less is treated as 1, which stacks the children.
    const int columns = std::max(def.columns, 1);
    int column = 0;
    if (def.kind == ControlKind::Buttons) {
        // An empty stretching column 0 pushes all buttons to the right.
        grid->setColumnStretch(0, 1);
        column = 1;
    }
    int row = 0;
    QLabel* pendingLabel = nullptr;
    QString pendingText;
    for (const ControlDef& child : def.children) {
        QWidget* widget = build(child);
        // A label names the edit box or list that follows it; its mnemonic moves there.
        if (pendingLabel && (isEdit(child.kind) || child.kind == ControlKind::ListBox)) {
            pendingLabel->setText(pendingText);
            pendingLabel->setBuddy(widget);
        }
        pendingLabel = nullptr;
        // Only unnamed labels containing '&' wait for a buddy.
        if (child.kind == ControlKind::Static && child.id == kNoId &&
            child.text.find('&') != std::string::npos) {
            pendingLabel = static_cast<QLabel*>(widget);
            pendingText = toQt(child.text);
        }
        // Buttons ignore the column count and stay in one row.
        if (def.kind == ControlKind::Buttons) {
            grid->addWidget(widget, 0, column++);
            continue;
        }
        grid->addWidget(widget, row, column);
        if (++column == columns) {
            column = 0;
            ++row;
        }
    }
    return box;
}

// OK closes only if canClose() agrees; Cancel always closes; every other button goes to command()
// and leaves the dialog open.
void QtDialog::pressed(int id) {
    if (id == kOk) {
        if (logic_.canClose(*this)) end(kOk);
    } else if (id == kCancel) {
        end(kCancel);
    } else {
        logic_.command(*this, id);
    }
}

// Going through end() records kCancel in endedWith_, so run() returns it.
void QtDialog::reject() { end(kCancel); }

// The toolkit's widget() casts native() back to QWidget*, so dialogs and messages opened with this
// owner get this dialog as their parent.
Owner QtDialog::owner() const { return Owner(static_cast<QWidget*>(const_cast<QtDialog*>(this))); }

void QtDialog::end(int result) {
    // The first result wins; a second end() is ignored.
    if (endedWith_) return;
    endedWith_ = result;
    if (running_) done(result);
}

// The exception names the dialog, the id and the action, as in "has no control 12 to enable".
QWidget* QtDialog::find(int id, const char* what) const {
    auto it = controls_.find(id);
    if (it == controls_.end())
        throw std::logic_error(template_.name + " has no control " + std::to_string(id) + " to " + what);
    return it->second;
}

// Unlike find(), an unknown id gives null instead of throwing.
QWidget* QtDialog::control(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

// The text goes by widget type; a list or rule gets nothing. QGroupBox is tested after
// QAbstractButton because a group box is not a button.
void QtDialog::setText(int id, std::string_view text) {
    QWidget* widget = find(id, "set the text of");
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // A capitals box shows a text set in capitals too; made so before it is set, a
        // text that shows as before is no change.
        QString shown = toQt(text);
        if (dynamic_cast<const CapitalsValidator*>(edit->validator())) toCapitals(shown);
        edit->setText(shown);
    }
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(widget))
        multi->setPlainText(fromProgramLines(text));
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(toQt(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(toQt(text));
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(toQt(text));
}

// Lists, rules and group boxes read as empty; multi-line text comes back with CR LF line ends.
std::string QtDialog::text(int id, std::size_t maxLength) const {
    QWidget* widget = find(id, "read the text of");
    std::string text;
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        text = fromQt(edit->text());
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(widget))
        text = toProgramLines(multi->toPlainText());
    else if (auto* label = qobject_cast<QLabel*>(widget))
        text = fromQt(label->text());
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = fromQt(button->text());
    // The text is cut to maxLength: "HELLO" with 3 gives "HEL".
    if (text.size() > maxLength) text.resize(maxLength);
    return text;
}

void QtDialog::limitText(int id, std::size_t n) {
    QWidget* widget = find(id, "limit");
    // The limit is stored for any control, but only the multi-line handler reads limits_.
    limits_[id] = n;
    // Both kinds cut a longer text at once; the change is reported as any other.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setMaxLength(static_cast<int>(n == 0 || n > kMaxTextLimit ? kMaxTextLimit : n));
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(widget); multi && n > 0) {
        // A multi-line box with limit 0 is left alone; otherwise the text is cut only when it is
        // already too long.
        if (programLength(multi->toPlainText()) > n)
            multi->setPlainText(cutToProgramLength(multi->toPlainText(), n));
    }
}

void QtDialog::enable(int id, bool enabled) { find(id, "enable")->setEnabled(enabled); }
bool QtDialog::isEnabled(int id) const { return find(id, "test")->isEnabled(); }

void QtDialog::setShown(int id, bool shown) { find(id, "show or hide")->setVisible(shown); }
// isHidden is used rather than isVisible, so a control in a dialog not yet shown still counts as
// shown unless it was hidden itself.
bool QtDialog::isShown(int id) const { return !find(id, "test")->isHidden(); }

// A dialog not shown yet remembers the control and gives it the focus when it shows.
void QtDialog::focus(int id) { find(id, "focus")->setFocus(Qt::OtherFocusReason); }

bool QtDialog::checked(int id) const {
    auto* button = qobject_cast<QAbstractButton*>(find(id, "read the check of"));
    // A control that is not a button reads as unchecked.
    return button && button->isChecked();
}

void QtDialog::setChecked(int id, bool on) {
    auto* button = qobject_cast<QAbstractButton*>(find(id, "check"));
    // Checking a control that is not a button does nothing.
    if (!button) return;
    QButtonGroup* group = button->group();
    // An exclusive group refuses to clear its checked button; it is cleared alone.
    if (group && !on) group->setExclusive(false);
    button->setChecked(on);
    if (group && !on) group->setExclusive(true);
}

namespace {
// Throws for a control that is not a list box, naming the dialog and the id.
QListView* listView(QWidget* widget, const std::string& dialog, int id) {
    auto* view = qobject_cast<QListView*>(widget);
    if (!view) throw std::logic_error(dialog + ": control " + std::to_string(id) + " is not a list box");
    return view;
}
// static_cast holds because buildListBox gives every list view a LineListModel.
LineListModel* listModel(QListView* view) { return static_cast<LineListModel*>(view->model()); }
}  // namespace

void QtDialog::clearList(int id) {
    QListView* view = listView(find(id, "clear"), template_.name, id);
    // The flag keeps a selection change caused by clearing from being reported as the user's.
    programSelecting_ = true;
    listModel(view)->clear();
    programSelecting_ = false;
}

void QtDialog::addLinesWithData(int id, std::vector<ListLine> lines) {
    // The lines are moved into the model; in a sorted list they are placed by listOrderLess.
    listModel(listView(find(id, "fill"), template_.name, id))->add(std::move(lines));
}

std::size_t QtDialog::lineCount(int id) const {
    return listModel(listView(find(id, "count"), template_.name, id))->lines().size();
}

std::string QtDialog::lineText(int id, std::size_t n) const {
    const auto& lines = listModel(listView(find(id, "read"), template_.name, id))->lines();
    // Lines are numbered from 0; a number past the end throws rather than returning empty text.
    if (n >= lines.size()) throw std::logic_error(template_.name + ": no line " + std::to_string(n));
    return lines[n].text;
}

std::optional<std::size_t> QtDialog::lineData(int id, std::size_t n) const {
    const auto& lines = listModel(listView(find(id, "read"), template_.name, id))->lines();
    if (n >= lines.size()) throw std::logic_error(template_.name + ": no line " + std::to_string(n));
    // A line's data is returned as stored, empty or not.
    return lines[n].data;
}

std::optional<std::size_t> QtDialog::selectedIndex(int id) const {
    QListView* view = listView(find(id, "read the selection of"), template_.name, id);
    // Lists allow a single selection, so the first selected index is the only one.
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return std::nullopt;
    return static_cast<std::size_t>(selected.front().row());
}

// A selection the program makes is not reported to the dialog; only the user's are.
void QtDialog::select(int id, std::optional<std::size_t> n) {
    QListView* view = listView(find(id, "select in"), template_.name, id);
    programSelecting_ = true;
    // An absent index, or one past the end, clears the selection: with 5 lines, n of 5 clears it.
    if (!n || *n >= listModel(view)->lines().size()) {
        view->selectionModel()->clearSelection();
    } else {
        const QModelIndex index = view->model()->index(static_cast<int>(*n), 0);
        // The current line moves too, so keyboard moves start from the selected line.
        view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        view->scrollTo(index);
    }
    programSelecting_ = false;
}

}  // namespace korvelin::ui::qt
