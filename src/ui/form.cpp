/*
 * Builds a form's list of bindings and runs it. Each binding holds its control ids, an edit limit
 * and a show step and a store step, kept in the order they were added. show and store both walk
 * that list in that order. show sets every bound edit limit before it runs any show step.
 * formProblems checks the bindings against a dialog template and returns one message per mismatch;
 * it changes nothing.
 */
#include "ui/form.h"

namespace korvelin::ui {

Form& Form::add(Binding binding) {
    bindings_.push_back(std::move(binding));
    return *this;
}

Form& Form::text(int id, std::string& value, std::size_t limit) {
    // A limit of 0 reads the text with kWhole and sets no edit limit, because limit() skips zero
    // limits. A limit of 19 caps typing and also passes 19 as the count to read. Both lambdas hold
    // `value` by reference.
    return add({Kind::Text, {id}, limit, [id, &value](Controls& c) { c.setText(id, value); },
                [id, limit, &value](Controls& c) { value = c.text(id, limit == 0 ? kWhole : limit); }});
}

Form& Form::custom(int id, std::function<void(Controls&)> show, std::function<void(Controls&)> store,
                   std::size_t limit) {
    return add({Kind::Custom, {id}, limit, std::move(show), std::move(store)});
}

void Form::limit(Controls& controls) const {
    for (const Binding& binding : bindings_)
        if (binding.limit > 0) controls.limitText(binding.ids.front(), binding.limit);
}

void Form::show(Controls& controls) const {
    limit(controls);
    for (const Binding& binding : bindings_)
        if (binding.show) binding.show(controls);
}

void Form::store(Controls& controls) const {
    for (const Binding& binding : bindings_)
        if (binding.store) binding.store(controls);
}

namespace {

bool isEditKind(ControlKind kind) { return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit; }

}  // namespace

std::vector<std::string> formProblems(const Form& form, const DialogTemplate& dialog) {
    std::vector<std::string> problems;
    for (const Form::Binding& binding : form.bindings()) {
        // group stays 0 until a radio button is met; that button's template group then becomes the
        // one every later button must share.
        int group = 0;
        for (int id : binding.ids) {
            const ControlDef* def = findControl(dialog, id);
            const std::string what = "control " + std::to_string(id);
            if (!def) {
                // A missing id is reported, and its kind checks are skipped.
                problems.push_back(what + " is bound but " + dialog.name + " has none");
                continue;
            }
            switch (binding.kind) {
                case Form::Kind::Text:
                    if (!isEditKind(def->kind)) problems.push_back(what + " is bound as a text but is no edit box");
                    // A template limit of 0 means none. With template 3 and binding 5 a message is
                    // added; with template 0 and binding 5 none is.
                    if (def->textLimit > 0 && binding.limit > def->textLimit)
                        problems.push_back(what + " is bound with a limit above the template's");
                    break;
                case Form::Kind::Check:
                    if (def->kind != ControlKind::CheckBox)
                        problems.push_back(what + " is bound as a check box but is none");
                    break;
                case Form::Kind::Radios:
                    if (def->kind != ControlKind::RadioButton) {
                        problems.push_back(what + " is bound as a radio button but is none");
                    } else if (group == 0) {
                        group = def->group;
                    } else if (def->group != group) {
                        problems.push_back(what + " is bound with radio buttons of another group");
                    }
                    break;
                case Form::Kind::Custom:
                    break;
            }
        }
    }
    return problems;
}

}  // namespace korvelin::ui
