/*
 * Implements the Toolkit on Qt Widgets: template dialogs run through QtDialog, message boxes, a
 * progress dialog around work, the wait cursor, file choosers and printing. Owner values become
 * parent widgets through widget(). One QPrinter lives for the toolkit's life; selectPrinter() sets
 * it up and print() draws each page of a Printout on it through a QtCanvas. With no printer
 * installed, print() asks for a PDF file each time and forgets it after a finished print. Both
 * progress paths let the user cancel: work is stopped by a thrown Cancelled, printing at the next
 * page.
 */
#include "ui/qt/qt_toolkit.h"

#include <algorithm>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QScreen>

#include "ui/qt/qt_canvas.h"
#include "ui/qt/qt_dialog.h"
#include "ui/qt/qt_window.h"
#include "ui/qt/text_codec.h"

namespace korvelin::ui::qt {

namespace {

// Casts back the widget that an Owner carries, as QtDialog::owner() stores it.
QWidget* widget(Owner owner) { return static_cast<QWidget*>(owner.native()); }

// The file name offered for a print-out: its title with ".pdf" in place of an
// extension, without characters that would name another directory.
QString pdfFileName(std::string_view title) {
    // "Report 3.txt" becomes "Report 3.pdf" and "a/b" becomes "a_b.pdf". A leading dot is kept, so
    // ".profile" gives ".profile.pdf", and an empty title or "." gives "korvelin.pdf".
    QString name = toQt(title).trimmed();
    for (QChar& c : name)
        if (c == '/' || c == '\\' || c == ':') c = '_';
    const qsizetype dot = name.lastIndexOf('.');
    if (dot > 0) name.truncate(dot);
    if (name.isEmpty() || name == QStringLiteral(".")) name = QStringLiteral("korvelin");
    return name + QStringLiteral(".pdf");
}

// The progress dialog's side of the work: each report shows the stage, lets the dialog
// take the user's clicks and ends the work once Cancel was pressed.
class DialogProgress final : public Progress {
public:
    DialogProgress(QProgressDialog& dialog, QString text) : dialog_(dialog), text_(std::move(text)) {}
    // processEvents lets the Cancel click be handled; the thrown Cancelled is caught by
    // runWithProgress.
    void report(std::string_view stage, int percent) override {
        dialog_.setLabelText(text_ + QStringLiteral("\n") + toQt(stage));
        // Percentages are clamped, so 130 shows as 100 and -5 as 0.
        dialog_.setValue(std::clamp(percent, 0, 100));
        QCoreApplication::processEvents();
        if (dialog_.wasCanceled()) throw Cancelled();
    }

private:
    QProgressDialog& dialog_;
    QString text_;
};

}  // namespace

QtToolkit::QtToolkit() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

QtToolkit::~QtToolkit() = default;

int QtToolkit::runDialog(Owner owner, const DialogTemplate& dialog, Dialog& logic) {
    QtDialog shown(widget(owner), dialog, logic);
    return shown.run();
}

bool QtToolkit::runWithProgress(Owner owner, std::string_view caption, std::string_view text,
                                const std::function<void(Progress&)>& work) {
    // The range is 0 to 100, matching the percentages that report() passes.
    QProgressDialog dialog(toQt(text), QStringLiteral("Cancel"), 0, 100, widget(owner));
    dialog.setWindowTitle(toQt(caption));
    dialog.setWindowModality(Qt::ApplicationModal);
    // The dialog shows at once, and neither hides nor resets at 100 while work may still go on.
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumWidth(420);
    dialog.setValue(0);
    dialog.show();
    // Lets the dialog paint before the work starts.
    QCoreApplication::processEvents();
    DialogProgress progress(dialog, toQt(text));
    // Only Cancelled is caught, and it gives false; any other exception passes to the caller, and
    // the dialog is destroyed as the stack unwinds.
    try {
        work(progress);
    } catch (const Cancelled&) {
        return false;
    }
    return true;
}

MessageResult QtToolkit::showMessage(Owner owner, std::string_view text, std::string_view caption,
                                     MessageButtons buttons, MessageIcon icon) {
    QMessageBox box(widget(owner));
    box.setWindowTitle(toQt(caption));
    box.setText(messageText(text));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(icon == MessageIcon::Question ? QMessageBox::Question : QMessageBox::NoIcon);
    if (buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Escape answers No, and Enter answers Yes.
        box.setEscapeButton(QMessageBox::No);
    } else if (buttons == MessageButtons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // A message shown while the wait cursor is on gets the ordinary one.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (waiting) QApplication::restoreOverrideCursor();
    // An Ok-only box always answers Ok, however it was closed.
    if (buttons == MessageButtons::Ok) return MessageResult::Ok;
    if (buttons == MessageButtons::OkCancel)
        return answer == QMessageBox::Ok ? MessageResult::Ok : MessageResult::Cancel;
    return answer == QMessageBox::Yes ? MessageResult::Yes : MessageResult::No;
}

void QtToolkit::beginWait() { QApplication::setOverrideCursor(Qt::WaitCursor); }
void QtToolkit::endWait() { QApplication::restoreOverrideCursor(); }

// The depth is capped at 24 bits: a 32-bit screen gives 1 << 24, which is 16,777,216; a depth of 0
// or less gives 2; no screen counts as 24 bits.
long QtToolkit::displayColours() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int depth = screen ? std::min(screen->depth(), 24) : 24;
    return depth <= 0 ? 2 : 1L << depth;
}

std::unique_ptr<Image> QtToolkit::makeImage(const Bitmap& bitmap) { return makeQtImage(bitmap); }

std::unique_ptr<WindowHost> QtToolkit::createWindow(const WindowOptions& def, Window& logic) {
    return std::make_unique<QtWindowHost>(def, logic);
}

void QtToolkit::runEventLoop() { QApplication::exec(); }

bool QtToolkit::choosePdfFile(Owner owner, std::string_view title) {
    const QString file = QFileDialog::getSaveFileName(widget(owner), QStringLiteral("Print to PDF file"),
                                                      pdfFileName(title), QStringLiteral("PDF files (*.pdf)"));
    // An empty name means the file dialog was cancelled, and the printer is left unchanged.
    if (file.isEmpty()) return false;
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(file);
    return true;
}

std::optional<std::string> QtToolkit::chooseFileToOpen(Owner owner, std::string_view caption,
                                                       std::string_view filter) {
    // "All files" is always offered after the caller's filter.
    const QString file = QFileDialog::getOpenFileName(widget(owner), toQt(caption), {},
                                                      toQt(filter) + QStringLiteral(";;All files (*)"));
    if (file.isEmpty()) return std::nullopt;
    // encodeName gives the name in the file system's local 8-bit encoding.
    return QFile::encodeName(file).toStdString();
}

// With no printer installed there is nothing to select here: print() asks for the PDF
// file each time, so that no print-out silently overwrites the one before.
bool QtToolkit::selectPrinter(Owner owner) {
    if (QPrinterInfo::availablePrinters().isEmpty()) return true;
    QPrintDialog dialog(printer_.get(), widget(owner));
    return dialog.exec() == QDialog::Accepted;
}

bool QtToolkit::print(Owner owner, std::string_view title, Printout& printout) {
    // With no printer installed, a cancelled PDF file choice ends printing before anything starts.
    if (QPrinterInfo::availablePrinters().isEmpty() && !choosePdfFile(owner, title)) return false;
    printer_->setDocName(toQt(title));
    QPainter painter;
    if (!painter.begin(printer_.get())) {
        message(owner, "The printer could not be started.", "Print", MessageButtons::Ok, MessageIcon::None);
        return false;
    }
    // The paintable area of the page in printer pixels; each QtCanvas is given this size.
    const QRect page = printer_->pageLayout().paintRectPixels(printer_->resolution());
    const QSize printable = page.size();
    // Font::Default keeps the painter's own font for measuring lines.
    const QFont font = printout.font() == Font::Default ? painter.font() : qtFont(printout.font());
    printout.setPrintParameters({printable.width(), printable.height()},
                                QFontMetrics(font, printer_.get()).height());
    // At least 1, so the progress range is never empty even if the printout reports no pages.
    const int count = std::max(printout.pageCount(), 1);

    // The abort dialog: printing stops at the next page once it is cancelled.
    QProgressDialog progress(QStringLiteral("Printing %1").arg(toQt(title)), QStringLiteral("Cancel"), 0, count,
                             widget(owner));
    progress.setWindowTitle(QStringLiteral("Printing"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);

    bool cancelled = false;
    printPages(printout, [&](int number) {
        // Pages are numbered from 1 and the value shows pages already done: page 3 of 5 shows 2.
        progress.setValue(std::min(number - 1, count));
        QCoreApplication::processEvents();
        if (progress.wasCanceled()) {
            cancelled = true;
            return false;
        }
        // Every page after the first needs a new page, because begin() already opened the first.
        if (number > 1) printer_->newPage();
        // save/restore gives each page the same starting painter state.
        painter.save();
        QtCanvas canvas(painter, printable);
        canvas.setFont(printout.font());
        printout.printPage(canvas, number);
        painter.restore();
        return true;
    });
    if (cancelled) {
        // abort discards the job before the painter ends, and false is returned.
        printer_->abort();
        painter.end();
        return false;
    }
    progress.setValue(count);
    const bool printed = painter.end();
    // The file was named for this print-out only.
    if (printer_->outputFormat() == QPrinter::PdfFormat && QPrinterInfo::availablePrinters().isEmpty())
        printer_->setOutputFileName({});
    return printed;
}

}  // namespace korvelin::ui::qt
