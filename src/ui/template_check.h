#pragma once
// The soundness of a dialog template, checked by every toolkit when it shows a dialog
// and by a test over every template of the program: ids that name one control each,
// radio buttons in groups, limits and list flags only where they mean something.

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/dialog_template.h"

namespace korvelin::ui {

// The longest text an edit box can be limited to.
constexpr std::size_t kMaxTextLimit = 32767;

// What is wrong with the template, one line each; empty when it is sound.
std::vector<std::string> templateProblems(const DialogTemplate& dialog);

// A template that is not sound; what() names the template and its problems.
class TemplateError final : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Throws TemplateError when the template has problems.
void checkTemplate(const DialogTemplate& dialog);

}  // namespace korvelin::ui
