#pragma once
// A form as a list of bindings: each pairs a control with the value it shows at set-up
// and stores on OK, so that a dialog's set-up and OK read like its list of fields and
// what is left in the dialog file is its own rules.
//
//     ui::Form form;
//     form.text(kPilot, setup.pilotName, 19)        // a Str<N> field; typing stops at 19
//         .radios(setup.distanceUnit, {{kNauticalMiles, 1}, {kStatuteMiles, 2}, {kKilometers, 3}})
//         .check(kVfrRules, plan.vfrRules);
//     form.show(controls);   // set-up: limits, texts, checks
//     form.store(controls);  // OK: every value from its control
//
// A form keeps references to the values it binds; they must outlive it.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "ui/dialog.h"
#include "ui/dialog_template.h"

namespace korvelin::ui {

// A text field of a fixed number of characters (the records' Str<N>): its capacity,
// its text and an assignment that keeps the first `capacity` characters.
template <class F>
concept FixedText = requires(F& field, const F& constField, std::string_view text) {
    { F::capacity } -> std::convertible_to<std::size_t>;
    { constField.view() } -> std::convertible_to<std::string_view>;
    field.assign(text);
};

// A value read and written through get() and set() (the records' Int16le).
template <class V>
concept GetSet = requires(V& value, const V& constValue) {
    constValue.get();
    value.set(constValue.get());
};

namespace form_detail {
template <class V>
struct Value {
    using type = V;
    static type get(const V& v) { return v; }
    static void set(V& v, type x) { v = x; }
};
template <GetSet V>
struct Value<V> {
    using type = std::remove_cvref_t<decltype(std::declval<const V&>().get())>;
    static type get(const V& v) { return v.get(); }
    static void set(V& v, type x) { v.set(x); }
};
}  // namespace form_detail

// The plain value behind a bound value: V itself, or what its get() returns.
template <class V>
using ValueType = typename form_detail::Value<V>::type;

// A radio button and the value it stands for.
template <class T>
struct Choice {
    int id;
    T value;
};

// What a radio group does with values no button stands for: the button it shows
// checked for them, and the value it stores when no button is checked.
template <class T>
struct Unmatched {
    int shows;
    T stores;
};

class Form {
public:
    enum class Kind { Text, Check, Radios, Custom };

    // One binding: its controls, the limit of its edit box and its two steps.
    struct Binding {
        Kind kind;
        std::vector<int> ids;   // the control, or every button of a radio group
        std::size_t limit = 0;  // an edit box's limit (0: none)
        std::function<void(Controls&)> show;
        std::function<void(Controls&)> store;
    };

    // An edit box bound to a fixed-width text field: it takes at most `taken`
    // characters (the field's width unless fewer are taken), shows the field and
    // stores its text.
    template <FixedText F>
    Form& text(int id, F& field, std::size_t taken = F::capacity) {
        const std::size_t limit = std::min<std::size_t>(taken, F::capacity);
        return add({Kind::Text, {id}, limit, [id, &field](Controls& c) { c.setText(id, field.view()); },
                    [id, limit, &field](Controls& c) { field.assign(c.text(id, limit)); }});
    }

    // An edit box bound to a text of at most `limit` characters.
    Form& text(int id, std::string& value, std::size_t limit);

    // A check box bound to a flag (bool, or a byte that is 0 or 1).
    template <class V>
    Form& check(int id, V& flag) {
        using T = ValueType<V>;
        return add({Kind::Check, {id}, 0,
                    [id, &flag](Controls& c) { c.setChecked(id, form_detail::Value<V>::get(flag) != T{}); },
                    [id, &flag](Controls& c) { form_detail::Value<V>::set(flag, static_cast<T>(c.checked(id))); }});
    }

    // A group of radio buttons bound to a value: set-up checks the button that stands
    // for the value, and OK stores the value of the checked button. A value no button
    // stands for shows the first button checked; with no button checked the first
    // button's value is stored.
    template <class V>
    Form& radios(V& value, std::vector<Choice<ValueType<V>>> choices) {
        const Choice<ValueType<V>> first = choices.at(0);
        return radios(value, std::move(choices), Unmatched<ValueType<V>>{first.id, first.value});
    }

    template <class V>
    Form& radios(V& value, std::vector<Choice<ValueType<V>>> choices, Unmatched<ValueType<V>> unmatched) {
        using Access = form_detail::Value<V>;
        std::vector<int> ids;
        for (const auto& choice : choices) ids.push_back(choice.id);
        auto show = [&value, choices, unmatched](Controls& c) {
            const auto current = Access::get(value);
            int shown = unmatched.shows;
            for (const auto& choice : choices)
                if (choice.value == current) {
                    shown = choice.id;
                    break;
                }
            c.setChecked(shown, true);
        };
        auto store = [&value, choices, unmatched](Controls& c) {
            for (const auto& choice : choices)
                if (c.checked(choice.id)) {
                    Access::set(value, choice.value);
                    return;
                }
            Access::set(value, unmatched.stores);
        };
        return add({Kind::Radios, std::move(ids), 0, std::move(show), std::move(store)});
    }

    // Any other pairing, with steps of the dialog's own (a number shown as text, say).
    Form& custom(int id, std::function<void(Controls&)> show, std::function<void(Controls&)> store,
                 std::size_t limit = 0);

    // Set-up before any value is shown: the limits of the bound edit boxes.
    void limit(Controls& controls) const;
    // Set-up: the limits, then every value in its control, in the order bound.
    void show(Controls& controls) const;
    // OK: every value from its control, in the order bound.
    void store(Controls& controls) const;

    const std::vector<Binding>& bindings() const { return bindings_; }

private:
    Form& add(Binding binding);

    std::vector<Binding> bindings_;
};

// What does not fit between a form and its dialog's template, one line each: bound ids
// the template lacks or of the wrong kind, a radio group spread over two template
// groups, a text limit above one the template sets. Empty when they fit.
std::vector<std::string> formProblems(const Form& form, const DialogTemplate& dialog);

}  // namespace korvelin::ui
