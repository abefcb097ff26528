#include "ui/qt/qt_toolkit.h"

#include <QApplication>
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
QWidget* widget(Owner owner) { return static_cast<QWidget*>(owner.native()); }
}  // namespace

QtToolkit::QtToolkit() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

QtToolkit::~QtToolkit() = default;

int QtToolkit::runDialog(Owner owner, const DialogTemplate& dialog, Dialog& logic) {
    QtDialog shown(widget(owner), dialog, logic);
    return shown.run();
}

MessageResult QtToolkit::message(Owner owner, std::string_view text, std::string_view caption,
                                 MessageButtons buttons, MessageIcon icon) {
    QMessageBox box(widget(owner));
    box.setWindowTitle(toQt(caption));
    box.setText(messageText(text));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(icon == MessageIcon::Question ? QMessageBox::Question : QMessageBox::NoIcon);
    if (buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // A message shown while the wait cursor is on gets the ordinary one.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (waiting) QApplication::restoreOverrideCursor();
    if (buttons == MessageButtons::Ok) return MessageResult::Ok;
    return answer == QMessageBox::Yes ? MessageResult::Yes : MessageResult::No;
}

void QtToolkit::beginWait() { QApplication::setOverrideCursor(Qt::WaitCursor); }
void QtToolkit::endWait() { QApplication::restoreOverrideCursor(); }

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

bool QtToolkit::choosePdfFile(Owner owner) {
    const QString file =
        QFileDialog::getSaveFileName(widget(owner), QStringLiteral("Print to PDF file"),
                                     QStringLiteral("korvelin.pdf"), QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty()) return false;
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(file);
    return true;
}

// With no printer installed the print-out goes to a PDF file that the user names.
bool QtToolkit::selectPrinter(Owner owner) {
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printerChosen_ = choosePdfFile(owner);
        return printerChosen_;
    }
    QPrintDialog dialog(printer_.get(), widget(owner));
    printerChosen_ = dialog.exec() == QDialog::Accepted;
    return printerChosen_;
}

bool QtToolkit::print(Owner owner, std::string_view title, Printout& printout) {
    if (QPrinterInfo::availablePrinters().isEmpty() && printer_->outputFileName().isEmpty() &&
        !choosePdfFile(owner))
        return false;
    printer_->setDocName(toQt(title));
    QPainter painter;
    if (!painter.begin(printer_.get())) {
        message(owner, "The printer could not be started.", "Print", MessageButtons::Ok, MessageIcon::None);
        return false;
    }
    const QRect page = printer_->pageLayout().paintRectPixels(printer_->resolution());
    const QSize printable = page.size();
    printout.setPrintParameters({printable.width(), printable.height()},
                                QFontMetrics(painter.font(), printer_.get()).height());
    const int count = printout.pageCount();

    // The abort dialog: printing stops at the next page once it is cancelled.
    QProgressDialog progress(QStringLiteral("Printing %1").arg(toQt(title)), QStringLiteral("Cancel"), 0,
                             std::max(count, 1), widget(owner));
    progress.setWindowTitle(QStringLiteral("Printing"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);

    bool cancelled = false;
    for (int number = 1;; ++number) {
        progress.setValue(number - 1);
        QCoreApplication::processEvents();
        if (progress.wasCanceled()) {
            cancelled = true;
            break;
        }
        if (number > 1) printer_->newPage();
        painter.save();
        QtCanvas canvas(painter, printable);
        printout.printPage(canvas, number);
        painter.restore();
        if (!printout.hasNextPage() || number >= std::max(count, 1)) break;
    }
    if (cancelled) {
        printer_->abort();
        painter.end();
        return false;
    }
    progress.setValue(std::max(count, 1));
    return painter.end();
}

}  // namespace korvelin::ui::qt
