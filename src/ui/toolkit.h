#pragma once
// The platform services every dialog, window and print-out goes through. The program
// runs on the Qt backend (ui/qt); tests run on a scripted toolkit.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/canvas.h"
#include "ui/dialog.h"
#include "ui/dialog_template.h"
#include "ui/owner.h"
#include "ui/printing.h"
#include "ui/window.h"

namespace korvelin::ui {

enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageIcon { None, Question };
enum class MessageResult { Ok, Yes, No, Cancel };

// Message texts are plain text whose paragraphs are separated by a blank line ("\n\n"):
// the logic builds them so, and the command line prints them as they are. A message box
// breaks its lines with carriage returns; this gives the text it shows, each paragraph
// break as "\r\r" (a line feed on its own, as in a name from the data files, stays).
inline std::string messageBoxText(std::string_view text) {
    std::string out(text);
    for (std::size_t at = 0; (at = out.find("\n\n", at)) != std::string::npos; at += 2) out.replace(at, 2, "\r\r");
    return out;
}

// What long work tells the progress dialog it runs in.
class Progress {
public:
    virtual ~Progress() = default;
    // What is being done and how far along (0 to 100). Throws Cancelled once the user has
    // pressed Cancel: the work ends there and cleans up as it unwinds.
    virtual void report(std::string_view stage, int percent) = 0;
};

class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled by the user"; }
};

class Toolkit {
public:
    virtual ~Toolkit() = default;

    // Runs the dialog modally; returns kOk, kCancel or a result the dialog ended with.
    virtual int runDialog(Owner owner, const DialogTemplate& dialog, Dialog& logic) = 0;

    // A modal message box showing `text` (paragraphs separated by "\n\n") laid out by
    // messageBoxText().
    MessageResult message(Owner owner, std::string_view text, std::string_view caption,
                          MessageButtons buttons = MessageButtons::Ok, MessageIcon icon = MessageIcon::None) {
        return showMessage(owner, messageBoxText(text), caption, buttons, icon);
    }
    // Shows a message box whose text breaks its lines with carriage returns.
    virtual MessageResult showMessage(Owner owner, std::string_view boxText, std::string_view caption,
                                      MessageButtons buttons, MessageIcon icon) = 0;

    // Runs `work` at once inside a modal progress dialog with a Cancel button, `text`
    // above the stage that the work reports. False when the user cancelled it (the work
    // ended with Cancelled); any other exception of the work passes through.
    virtual bool runWithProgress(Owner owner, std::string_view caption, std::string_view text,
                                 const std::function<void(Progress&)>& work) = 0;

    // The wait cursor; calls nest. Use WaitCursor rather than these.
    virtual void beginWait() = 0;
    virtual void endWait() = 0;

    // The number of colours the display shows at once.
    virtual long displayColours() const = 0;
    // A picture for the display, or null when the display cannot make it.
    virtual std::unique_ptr<Image> makeImage(const Bitmap& bitmap) = 0;

    virtual std::unique_ptr<WindowHost> createWindow(const WindowOptions& def, Window& logic) = 0;
    // Runs the event loop until the last top-level window has closed.
    virtual void runEventLoop() = 0;

    // The file chooser for a file to read: its path, or nothing when the user cancelled.
    // `filter` names the files offered first, e.g. "Text files (*.txt)".
    virtual std::optional<std::string> chooseFileToOpen(Owner owner, std::string_view caption,
                                                        std::string_view filter) = 0;

    // The printer selection dialog; false when the user cancelled it.
    virtual bool selectPrinter(Owner owner) = 0;
    // Prints the print-out on the selected printer while an abort dialog is shown;
    // false when printing failed or was cancelled (the toolkit has told the user).
    virtual bool print(Owner owner, std::string_view title, Printout& printout) = 0;
};

// Shows the wait cursor for as long as it lives.
class WaitCursor {
public:
    explicit WaitCursor(Toolkit& toolkit) : toolkit_(toolkit) { toolkit_.beginWait(); }
    ~WaitCursor() { toolkit_.endWait(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Toolkit& toolkit_;
};

}  // namespace korvelin::ui
