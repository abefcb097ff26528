// Form bindings: set-up shows each bound value, OK stores it, limits come from the
// fields; and the check of a form against its template.

#include "ui/form.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "storage/str_field.h"
#include "support/scripted_toolkit.h"

namespace korvelin {
namespace {

using test::ScriptedToolkit;

// Ids as placed in kFormDialog: kOne to kThree form radio group 1, and kKts and kMph group 2.
constexpr int kName = 10, kCode = 11, kNote = 12, kCount = 13;
constexpr int kOne = 21, kTwo = 22, kThree = 23;
constexpr int kKts = 31, kMph = 32;
constexpr int kFlag = 40, kByteFlag = 41;

const ui::DialogTemplate kFormDialog{"FORM",
                                     "FORM",
                                     {
                                         ui::edit(kName),
                                         ui::edit(kCode).capitals(),
                                         ui::multiLineEdit(kNote),
                                         ui::edit(kCount),
                                         ui::radio(kOne, "One", 1),
                                         ui::radio(kTwo, "Two", 1),
                                         ui::radio(kThree, "Three", 1),
                                         ui::radio(kKts, "KTS", 2),
                                         ui::radio(kMph, "MPH", 2),
                                         ui::checkBox(kFlag, "Flag"),
                                         ui::checkBox(kByteFlag, "Byte flag"),
                                         ui::buttons({ui::okButton(), ui::cancelButton()}),
                                     }};

// A record of the kinds of fields the program's records hold.
struct Record {
    // The name is bound below with a limit of 6, narrower than its Str<8>.
    Str<8> name{};
    Str<3> code{};
    Int16le unit{};
    std::uint8_t speedUnit = 0;
    std::uint8_t byteFlag = 0;
};

struct Values {
    Record record;
    std::string note;
    bool flag = false;
    int count = 0;
};

// A dialog that is its template plus its bindings.
class FormDialog final : public ui::Dialog {
public:
    // Binds each control to its value. Limits come from the binding where given (name 6, note 10,
    // count 4) and otherwise from the field, so code gets 3 from Str<3>. The speed group shows KTS
    // for any value no button stands for and stores 0 when none is checked. The count is parsed
    // from "0" + text, so an empty box stores 0 and "77" reads "077", which is 77.
    explicit FormDialog(Values& v) {
        form.text(kName, v.record.name, 6)
            .text(kCode, v.record.code)
            .text(kNote, v.note, 10)
            .radios(v.record.unit, {{kOne, 1}, {kTwo, 2}, {kThree, 3}})
            .radios(v.record.speedUnit, {{kKts, 1}, {kMph, 0}}, ui::Unmatched<std::uint8_t>{kKts, 0})
            .check(kFlag, v.flag)
            .check(kByteFlag, v.record.byteFlag)
            .custom(
                kCount, [&v](ui::Controls& c) { c.setText(kCount, std::to_string(v.count)); },
                [&v](ui::Controls& c) { v.count = std::stoi("0" + c.text(kCount)); }, 4);
    }
    void setUp(ui::Controls& c) override { form.show(c); }
    // Stores every binding and accepts; Cancel does not ask canClose, so cancelling leaves the
    // values as they were.
    bool canClose(ui::Controls& c) override {
        form.store(c);
        return true;
    }
    ui::Form form;
};

// Values picked to test showing: lowercase "abc" in a capitals box, unit 2 for kTwo, speed 5
// matching no button, byte flag 1 checking its box.
Values stored() {
    Values v;
    v.record.name = "CESSNA";
    v.record.code = "abc";
    v.record.unit.set(2);
    v.record.speedUnit = 5;  // any nonzero value shows KTS
    v.record.byteFlag = 1;
    v.note = "one\r\ntwo";
    v.flag = false;
    v.count = 42;
    return v;
}

// Checks the snapshot taken after set-up: texts, the checked ids kTwo, kKts and kByteFlag, and the
// limits 6, 3, 10 and 4; showing "abc" as "ABC" must leave the field lowercase.
TEST(Form, SetUpShowsEveryFieldWithTheLimitsOfTheFields) {
    Values v = stored();
    FormDialog dialog(v);
    ScriptedToolkit ui;
    ui.expect("FORM").cancel();
    ui.runDialog(ui::Owner(), kFormDialog, dialog);
    const test::ControlsSnapshot& shown = ui.dialogs().at(0).atStart;
    EXPECT_EQ(shown.text(kName), "CESSNA");
    EXPECT_EQ(shown.text(kCode), "ABC") << "a capitals box shows capitals";
    EXPECT_EQ(shown.text(kNote), "one\r\ntwo");
    EXPECT_EQ(shown.text(kCount), "42");
    EXPECT_EQ(shown.checkedIds(), (std::vector<int>{kTwo, kKts, kByteFlag}));
    const struct {
        int id;
        std::size_t limit;
    } limits[] = {{kName, 6}, {kCode, 3}, {kNote, 10}, {kCount, 4}};
    for (const auto& l : limits) EXPECT_EQ(shown.limit(l.id), l.limit) << l.id;
    EXPECT_EQ(v.record.code.text(), "abc") << "showing changes nothing";
}

// Each change is cut or mapped on store: "PIPER CUB" to its first 6 characters "PIPER ", "a longer
// note" to 10, "a longer n", and "xy" to "XY"; MPH stores 0; both check boxes flip, so flag
// becomes true and byte flag 0.
TEST(Form, OkStoresEveryControlIntoItsField) {
    Values v = stored();
    FormDialog dialog(v);
    ScriptedToolkit ui;
    ui.expect("FORM")
        .type(kName, "PIPER CUB")
        .type(kCode, "xy")
        .type(kNote, "a longer note")
        .type(kCount, "77")
        .tick(kThree)
        .tick(kMph)
        .tick(kFlag)
        .tick(kByteFlag)
        .press(ui::kOk);
    EXPECT_EQ(ui.runDialog(ui::Owner(), kFormDialog, dialog), ui::kOk);
    EXPECT_EQ(v.record.name.text(), "PIPER ") << "typing stops at the 6 characters taken";
    EXPECT_EQ(v.record.code.text(), "XY");
    EXPECT_EQ(v.note, "a longer n");
    EXPECT_EQ(v.count, 77);
    EXPECT_EQ(v.record.unit.get(), 3);
    EXPECT_EQ(v.record.speedUnit, 0);
    EXPECT_TRUE(v.flag);
    EXPECT_EQ(v.record.byteFlag, 0);
}

// Radio groups: a value no button stands for shows the unmatched button; with no
// button checked the unmatched value is stored.
TEST(Form, RadioGroupsShowAndStoreTheirUnmatchedValues) {
    // Units 7 and -1 match no button and show kOne, the group's first; speeds 9 and 255 show kKts
    // through the unmatched binding. Every case then unchecks all radios before OK, so unit stores
    // 1 and speed 0.
    const struct {
        std::int16_t unit;
        std::uint8_t speed;
        std::vector<int> shown;
    } cases[] = {
        {1, 1, {kOne, kKts}},
        {3, 0, {kThree, kMph}},
        {7, 9, {kOne, kKts}},
        {-1, 255, {kOne, kKts}},
    };
    for (const auto& c : cases) {
        Values v;
        v.record.unit.set(c.unit);
        v.record.speedUnit = c.speed;
        FormDialog dialog(v);
        ScriptedToolkit ui;
        ui.expect("FORM")
            .then([](ui::Controls& controls) {
                for (int id : {kOne, kTwo, kThree, kKts, kMph}) controls.setChecked(id, false);
            })
            .press(ui::kOk);
        ui.runDialog(ui::Owner(), kFormDialog, dialog);
        EXPECT_EQ(ui.dialogs().at(0).atStart.checkedIds(), c.shown) << c.unit << " " << int{c.speed};
        EXPECT_EQ(v.record.unit.get(), 1) << "none checked stores the first button's value";
        EXPECT_EQ(v.record.speedUnit, 0) << "none checked stores the unmatched value";
    }
}

// The set-up of a dialog that shows its values only in some cases (SETUP's first start).
TEST(Form, LimitAloneSetsTheLimitsAndShowsNothing) {
    // limit() only sets limits, so the box is empty and nothing is checked although the values are
    // the stored ones; the limits still come from full's bindings.
    Values v = stored();
    FormDialog full(v);
    class LimitsOnly final : public ui::Dialog {
    public:
        explicit LimitsOnly(const ui::Form& form) : form_(form) {}
        void setUp(ui::Controls& c) override { form_.limit(c); }

    private:
        const ui::Form& form_;
    } limitsOnly(full.form);
    ScriptedToolkit ui;
    ui.expect("FORM").cancel();
    ui.runDialog(ui::Owner(), kFormDialog, limitsOnly);
    const test::ControlsSnapshot& shown = ui.dialogs().at(0).atStart;
    EXPECT_EQ(shown.limit(kName), 6u);
    EXPECT_EQ(shown.limit(kCode), 3u);
    EXPECT_EQ(shown.text(kName), "");
    EXPECT_TRUE(shown.checkedIds().empty());
}

// The form FormDialog binds has no problems; each case then binds one wrong control and must give
// exactly that one message, naming the id and the template.
TEST(Form, ProblemsBetweenAFormAndItsTemplate) {
    Values v;
    FormDialog sound(v);
    EXPECT_TRUE(ui::formProblems(sound.form, kFormDialog).empty());

    Str<5> field{};
    bool flag = false;
    Int16le unit{};
    const struct {
        std::function<void(ui::Form&)> bind;
        std::string problem;
    } cases[] = {
        {[&](ui::Form& f) { f.text(99, field); }, "control 99 is bound but FORM has none"},
        {[&](ui::Form& f) { f.text(kOne, field); }, "control 21 is bound as a text but is no edit box"},
        {[&](ui::Form& f) { f.check(kName, flag); }, "control 10 is bound as a check box but is none"},
        {[&](ui::Form& f) { f.radios(unit, {{kFlag, 1}, {kOne, 2}}); },
         "control 40 is bound as a radio button but is none"},
        {[&](ui::Form& f) { f.radios(unit, {{kOne, 1}, {kKts, 2}}); },
         "control 31 is bound with radio buttons of another group"},
    };
    for (const auto& c : cases) {
        // A fresh form per case, so each holds only its one binding.
        ui::Form form;
        c.bind(form);
        EXPECT_EQ(ui::formProblems(form, kFormDialog), std::vector<std::string>{c.problem});
    }
}

}  // namespace
}  // namespace korvelin
