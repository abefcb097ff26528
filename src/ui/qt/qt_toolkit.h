#pragma once
// The toolkit on Qt 6 Widgets. A QApplication must exist while it is used.

#include <QPrinter>
#include <memory>

#include "ui/qt/handler_guard.h"
#include "ui/toolkit.h"

namespace korvelin::ui::qt {

class QtToolkit final : public Toolkit {
public:
    QtToolkit();
    ~QtToolkit() override;

    // Who reports an exception that escapes a handler; it must end the program.
    void setFatalHandler(FatalHandler handler) { qt::setFatalHandler(std::move(handler)); }

    int runDialog(Owner owner, const DialogTemplate& dialog, Dialog& logic) override;
    MessageResult showMessage(Owner owner, std::string_view text, std::string_view caption,
                              MessageButtons buttons, MessageIcon icon) override;
    bool runWithProgress(Owner owner, std::string_view caption, std::string_view text,
                         const std::function<void(Progress&)>& work) override;
    void beginWait() override;
    void endWait() override;
    long displayColours() const override;
    std::unique_ptr<Image> makeImage(const Bitmap& bitmap) override;
    std::unique_ptr<WindowHost> createWindow(const WindowOptions& def, Window& logic) override;
    void runEventLoop() override;
    std::optional<std::string> chooseFileToOpen(Owner owner, std::string_view caption,
                                                std::string_view filter) override;
    bool selectPrinter(Owner owner) override;
    bool print(Owner owner, std::string_view title, Printout& printout) override;

private:
    // With no printer installed: asks for the PDF file to print `title` to.
    bool choosePdfFile(Owner owner, std::string_view title);

    std::unique_ptr<QPrinter> printer_;
};

}  // namespace korvelin::ui::qt
