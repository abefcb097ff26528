#pragma once
// A modal dialog built from a template: Qt widgets for the controls, the dialog's logic
// behind them.

#include <QDialog>
#include <map>
#include <optional>

#include "ui/dialog.h"
#include "ui/dialog_template.h"

class QButtonGroup;
class QWidget;

namespace korvelin::ui::qt {

class QtDialog final : public QDialog, public Controls {
public:
    // Refuses a template that is not sound with TemplateError (ui/template_check.h).
    QtDialog(QWidget* parent, const DialogTemplate& dialog, Dialog& logic);

    // Runs set-up, shows the dialog and returns its result.
    int run();

    // The widget of a control, or null (for tests of the backend).
    QWidget* control(int id) const;

    // Controls
    void setText(int id, std::string_view text) override;
    std::string text(int id, std::size_t maxLength) const override;
    void limitText(int id, std::size_t n) override;
    void enable(int id, bool enabled) override;
    bool isEnabled(int id) const override;
    void setShown(int id, bool shown) override;
    bool isShown(int id) const override;
    void focus(int id) override;
    bool checked(int id) const override;
    void setChecked(int id, bool checked) override;
    void clearList(int id) override;
    void addLinesWithData(int id, std::vector<ListLine> lines) override;
    std::size_t lineCount(int id) const override;
    std::string lineText(int id, std::size_t n) const override;
    std::optional<std::size_t> lineData(int id, std::size_t n) const override;
    std::optional<std::size_t> selectedIndex(int id) const override;
    void select(int id, std::optional<std::size_t> n) override;
    void end(int result) override;
    Owner owner() const override;

protected:
    // Escape and the close box end with Cancel, without the OK test.
    void reject() override;

private:
    // One builder per kind of control; build() also files the control under its id.
    QWidget* build(const ControlDef& def);
    QWidget* buildContainer(const ControlDef& def);
    QWidget* buildLabel(const ControlDef& def);
    QWidget* buildEdit(const ControlDef& def);
    QWidget* buildMultiLineEdit(const ControlDef& def);
    QWidget* buildCheckOrRadio(const ControlDef& def);
    QWidget* buildPushButton(const ControlDef& def);
    QWidget* buildListBox(const ControlDef& def);
    static QWidget* buildLine();
    void pressed(int id);
    QWidget* find(int id, const char* what) const;

    const DialogTemplate& template_;
    Dialog& logic_;
    std::map<int, QWidget*> controls_;
    std::map<int, QButtonGroup*> radioGroups_;
    std::map<int, std::size_t> limits_;       // multi-line edit boxes enforce theirs
    std::map<int, std::string> multiLineText_;  // what a multi-line box last reported
    std::optional<int> endedWith_;
    bool programSelecting_ = false;  // select() is changing a list's selection
    bool running_ = false;
};

}  // namespace korvelin::ui::qt
