#pragma once
// A message for the user, as a message box shows it: the logic decides what to say,
// the dialogs show it.

#include <string>

namespace korvelin {

struct UserMessage {
    std::string caption;
    std::string text;  // paragraphs separated by a blank line ("\n\n"); ui/toolkit.h lays them out
};

}  // namespace korvelin
