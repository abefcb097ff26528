// The Qt backend under the offscreen platform: dialogs from templates, windows that
// paint into their backing image, pictures, texts and the fatal error path.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/qt_application.h"
#include "support/temp_dir.h"
#include "ui/qt/handler_guard.h"
#include "ui/qt/qt_canvas.h"
#include "ui/qt/qt_dialog.h"
#include "ui/qt/qt_toolkit.h"
#include "ui/qt/qt_window.h"
#include "ui/qt/text_codec.h"

namespace korvelin::ui::qt {
namespace {

class QtBackendTest : public ::testing::Test {
protected:
    // Calls test::qtApplication before each test, because Qt needs an application object to exist
    // before any widget is built.
    QtBackendTest() { test::qtApplication(); }
};

// Edit 10 upper-cases its text and holds 3 characters, list 40 is sorted and sends notices, 41 is
// a plain list, and 42 is a multi-line edit limited to 10 characters. Button 60 sits beside OK and
// Cancel.
const DialogTemplate kSample{"SAMPLE",
                             "SAMPLE DIALOG",
                             {
                                 row({label("&Ident:"), edit(10).capitals().limit(3)}),
                                 listBox(40).sorted().notify(),
                                 listBox(41),
                                 multiLineEdit(42).limit(10),
                                 buttons({button(60, "More"), okButton(), cancelButton()}),
                             }};

// okTests counts calls to canClose, whose answer acceptOk decides whether OK closes the dialog.
// selectionNotices records the id of each control that reports SelectionChanged.
class CountingDialog final : public Dialog {
public:
    bool canClose(Controls&) override {
        ++okTests;
        return acceptOk;
    }
    void notify(Controls&, int id, Event event) override {
        if (event == Event::SelectionChanged) selectionNotices.push_back(id);
    }
    bool acceptOk = true;
    int okTests = 0;
    std::vector<int> selectionNotices;
};

// Sends only a key press, synchronously, to the widget; no release event follows.
void pressKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

TEST_F(QtBackendTest, CapitalsEditUpperCasesWhatIsTypedWithinItsLimit) {
    Dialog logic;
    QtDialog dialog(nullptr, kSample, logic);
    auto* box = qobject_cast<QLineEdit*>(dialog.control(10));
    ASSERT_NE(box, nullptr);
    // Four lower-case letters go in: the limit of 3 drops "d" and the rest become capitals.
    // text(10, 2) then reads at most two characters, giving "AB".
    box->insert(QStringLiteral("abcd"));
    EXPECT_EQ(box->text(), QStringLiteral("ABC"));
    EXPECT_EQ(dialog.text(10, 2), "AB");
}

// The limit counts a line break as its two characters, CR LF.
TEST_F(QtBackendTest, MultiLineEditKeepsItsLimitAndCarriageReturns) {
    Dialog logic;
    QtDialog dialog(nullptr, kSample, logic);
    // The kept text counts to the limit of 10: "one" is 3, CR LF is 2 and "two a" is 5. The CR LF
    // comes back as it was stored.
    dialog.setText(42, "one\r\ntwo and more");
    EXPECT_EQ(dialog.text(42, kWhole), "one\r\ntwo a");
}

TEST_F(QtBackendTest, RefusedOkStaysOpenAndEscapeEndsWithCancelWithoutTheOkTest) {
    CountingDialog logic;
    logic.acceptOk = false;
    QtDialog dialog(nullptr, kSample, logic);
    // The zero-delay timer fires only once run() has entered its event loop, so the button clicks
    // reach a dialog that is open and modal.
    QTimer::singleShot(0, &dialog, [&] {
        static_cast<QPushButton*>(dialog.control(kOk))->click();
        // canClose refuses, so the dialog must still be open. Escape then ends it with kCancel
        // without calling canClose, which leaves okTests at 1.
        EXPECT_TRUE(dialog.isVisible());
        pressKey(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.run(), kCancel);
    EXPECT_EQ(logic.okTests, 1);
}

TEST_F(QtBackendTest, EnterPressesTheDefaultButton) {
    CountingDialog logic;
    QtDialog dialog(nullptr, kSample, logic);
    // Return in edit 10 presses the default button, OK, which passes canClose once.
    QTimer::singleShot(0, &dialog, [&] { pressKey(dialog.control(10), Qt::Key_Return); });
    EXPECT_EQ(dialog.run(), kOk);
    EXPECT_EQ(logic.okTests, 1);
}

TEST_F(QtBackendTest, ADialogEndedDuringSetUpIsNotShown) {
    class EndsAtOnce final : public Dialog {
        // No timer answers this dialog, so run() can only return if ending in setUp stops it
        // before it waits for the user.
        void setUp(Controls& c) override { c.end(kAbort); }
    } logic;
    QtDialog dialog(nullptr, kSample, logic);
    EXPECT_EQ(dialog.run(), kAbort);
}

TEST_F(QtBackendTest, ListBoxesHoldAHundredThousandLines) {
    CountingDialog logic;
    QtDialog dialog(nullptr, kSample, logic);
    std::vector<std::string> lines;
    // Numbering from 100000 gives every line the same width. List 41 is unsorted, so "LAST" stays
    // at index 100000.
    for (int i = 0; i < 100000; ++i) lines.push_back("LINE " + std::to_string(100000 + i));
    dialog.addLines(41, lines);
    dialog.addLine(41, "LAST");
    EXPECT_EQ(dialog.lineCount(41), 100001u);
    EXPECT_EQ(dialog.lineText(41, 100000), "LAST");
    dialog.select(41, 99999);
    EXPECT_EQ(dialog.selectedIndex(41), 99999u);
    dialog.clearList(41);
    EXPECT_EQ(dialog.lineCount(41), 0u);
    // Clearing the list also drops its selection, so selectedIndex gives nullopt.
    EXPECT_EQ(dialog.selectedIndex(41), std::nullopt);
}

TEST_F(QtBackendTest, SortedListsPutLinesInOrderAndReportSelections) {
    CountingDialog logic;
    QtDialog dialog(nullptr, kSample, logic);
    // Lines come from both addLines and addLine. The order ignores case, which puts "Bravo"
    // between "alpha" and "charlie"; plain byte order would put it first.
    dialog.addLines(40, {"delta", "Bravo"});
    dialog.addLine(40, "alpha");
    dialog.addLine(40, "charlie");
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < dialog.lineCount(40); ++i) shown.push_back(dialog.lineText(40, i));
    EXPECT_EQ(shown, (std::vector<std::string>{"alpha", "Bravo", "charlie", "delta"}));
    // Index 2 is "charlie" in the sorted order.
    dialog.select(40, 2);
    EXPECT_EQ(dialog.selectedIndex(40), 2u);
}

// A list box that is the first control gets the keyboard focus when the dialog opens.
const DialogTemplate kListFirst{
    "LIST_FIRST", "LIST FIRST", {listBox(40).notify(), buttons({okButton(), cancelButton()})}};

// setUp fills list 40, and each SelectionChanged notice records the list's selectedIndex at that
// moment.
class ListFillingDialog final : public Dialog {
public:
    void setUp(Controls& c) override { c.addLines(40, {"one", "two"}); }
    void notify(Controls& c, int id, Event event) override {
        if (event == Event::SelectionChanged) selections.push_back(c.selectedIndex(id));
    }
    std::vector<std::optional<std::size_t>> selections;
};

// Presses and releases the left button at the centre of the row's rectangle, on the viewport,
// which is the widget a QListView takes mouse events through. The global position is worked out
// from the same point.
void clickLine(QListView* view, int row) {
    const QPointF at = view->visualRect(view->model()->index(row, 0)).center();
    const QPointF global = view->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &release);
}

// Only the user's selections are reported, as in the scripted toolkit.
TEST_F(QtBackendTest, SelectionsTheProgramMakesAreNotReported) {
    ListFillingDialog logic;
    QtDialog dialog(nullptr, kListFirst, logic);
    // The program adds lines, selects a line, clears the selection, selects again and empties the
    // list; none of these may reach notify.
    dialog.addLines(40, {"one", "two"});
    dialog.select(40, 1);
    dialog.select(40, std::nullopt);
    dialog.select(40, 0);
    dialog.clearList(40);
    EXPECT_TRUE(logic.selections.empty());
}

TEST_F(QtBackendTest, AClickOnTheFirstLineOfAFocusedListIsReported) {
    ListFillingDialog logic;
    QtDialog dialog(nullptr, kListFirst, logic);
    QTimer::singleShot(0, &dialog, [&] {
        auto* view = static_cast<QListView*>(dialog.control(40));
        // Gives the list focus and lets Qt handle the resulting events, so the click lands on a
        // list that already has focus.
        view->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        clickLine(view, 0);
        // Ending from inside the event loop makes run() return, so the recorded notices can be
        // checked.
        dialog.end(kCancel);
    });
    dialog.run();
    EXPECT_EQ(logic.selections, (std::vector<std::optional<std::size_t>>{0u}));
}

TEST_F(QtBackendTest, TextsConvertAtTheEdge) {
    const struct {
        const char* program;
        QString shown;
    } messages[] = {
        {"was not found.\r\rPlease try again.", QStringLiteral("was not found.\n\nPlease try again.")},
        {"one\rtwo", QStringLiteral("one\ntwo")},
        {"one\r\ntwo", QStringLiteral("one\ntwo")},
    };
    // messageText turns each lone CR and each CR LF into one "\n"; "\r\r" becomes "\n\n".
    for (const auto& m : messages) EXPECT_EQ(messageText(m.program), m.shown) << m.program;
    // toQt maps single bytes above 127 to Unicode characters, and fromQt maps them back.
    EXPECT_EQ(toQt("\x80 \xE9"), QString::fromUtf8("\u20AC \u00E9"));
    std::string all;
    // Every byte from 1 to 255 must survive the round trip, apart from the five values this list
    // leaves out.
    for (int c = 1; c < 256; ++c)
        if (c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D)
            all.push_back(static_cast<char>(c));
    EXPECT_EQ(fromQt(toQt(all)), all);
    // A character that has no byte value comes back as "?".
    EXPECT_EQ(fromQt(QString::fromUtf8("\u4E2D")), "?");
    // The canvas shows a control byte, NUL too, as '?', as the pages and pictures do.
    EXPECT_EQ(toQtShown(std::string("DEL\0TA\x01\tX", 9)), QStringLiteral("DEL?TA?\tX"));
    // withoutMnemonic drops a single "&" and turns "&&" into one "&".
    EXPECT_EQ(withoutMnemonic(QStringLiteral("&Pilot && Co")), QStringLiteral("Pilot & Co"));
}

// Draws red lines where a ring goes and outside it, then the green ring, which the
// white brush fills over the line inside it.
class RingWindow final : public Window {
public:
    // The red line from x 40 to 60 lies inside the ring, which spans 33 to 67, and the one from 0
    // to 20 lies outside it. The ellipse comes last so that its fill can cover the inner line.
    void paint(Canvas& canvas) override {
        canvas.setPen(1, {255, 0, 0});
        canvas.moveTo({40, 50});
        canvas.lineTo({60, 50});
        canvas.moveTo({0, 50});
        canvas.lineTo({20, 50});
        canvas.setBrush({255, 255, 255});
        canvas.setPen(1, {0, 190, 0});
        canvas.ellipse({33, 33, 67, 67});
        ++paints;
    }
    int paints = 0;
};

TEST_F(QtBackendTest, AWindowsPaintLandsInItsImageAndTheBrushFillsTheRing) {
    RingWindow logic;
    WindowOptions def;
    def.title = "RING";
    def.initialSize = {120, 120};
    // show() and processEvents let the 120 × 120 window appear, then repaint() calls paint
    // synchronously before the pixels are read.
    QtWindowHost host(def, logic);
    host.show();
    QApplication::processEvents();
    host.clientArea().viewport()->repaint();
    ASSERT_GT(logic.paints, 0);

    const QImage& image = host.clientArea().backing();
    // The centre (50,50) and the point (42,50) on the inner red line are both white, because the
    // fill covered the line.
    EXPECT_EQ(image.pixelColor(50, 50), QColor(255, 255, 255)) << "inside the ring, on the line";
    EXPECT_EQ(image.pixelColor(42, 50), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(10, 50), QColor(255, 0, 0)) << "the line outside the ring stays";
    // y = 33 is the top edge of the ellipse's bounds, where the green pen draws.
    EXPECT_EQ(image.pixelColor(50, 33), QColor(0, 190, 0)) << "the ring itself";

    // Drawing outside a paint request lands in the same image.
    {
        // The block ends the canvas's life before the backing image is read.
        std::unique_ptr<Canvas> canvas = host.canvas();
        canvas->setPen(1, {0, 0, 255});
        canvas->moveTo({0, 10});
        canvas->lineTo({100, 10});
    }
    EXPECT_EQ(host.clientArea().backing().pixelColor(20, 10), QColor(0, 0, 255));
    host.close();
    EXPECT_FALSE(host.isOpen());
}

TEST_F(QtBackendTest, PicturesBecomeDisplayImagesStraightOrInverted) {
    Bitmap bitmap;
    bitmap.width = 2;
    bitmap.height = 1;
    // Two pixels over a two-colour palette: pixel 0 uses entry 1, which is white, and pixel 1 uses
    // entry 0. Inverted, the white pixel 0 reads back black.
    bitmap.palette = {{10, 20, 30}, {255, 255, 255}};
    bitmap.indices = {1, 0};
    const std::unique_ptr<QtImage> image = makeQtImage(bitmap);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), (Size{2, 1}));
    EXPECT_EQ(image->image(false).pixelColor(1, 0), QColor(10, 20, 30));
    EXPECT_EQ(image->image(true).pixelColor(0, 0), QColor(0, 0, 0));
    // One index for a 2 × 1 picture is too few, and makeQtImage answers with nullptr.
    bitmap.indices.pop_back();
    EXPECT_EQ(makeQtImage(bitmap), nullptr);
}

// Lines 0 to 129, as many to a page as fit.
class LinesPrintout final : public Printout {
public:
    void setPrintParameters(Size printable, int fontHeight) override {
        // Both max calls keep at least one line a page: one guards against a zero font height, the
        // other against a page shorter than a line.
        perPage_ = std::max(printable.height / std::max(fontHeight, 1), 1);
    }
    int pageCount() override { return 130 / perPage_ + 1; }
    bool hasNextPage() override { return last_ < 129; }
    void printPage(Canvas& page, int number) override {
        ++pagesPrinted;
        // Page numbers start at 1. last_ is clamped to 129 and is what hasNextPage reads.
        const int first = perPage_ * (number - 1);
        last_ = std::min(number * perPage_ - 1, 129);
        for (int i = first; i <= last_; ++i)
            page.textOut({0, (i - first) * page.fontHeight()}, std::to_string(i));
    }
    int pagesPrinted = 0;

private:
    int perPage_ = 1;
    int last_ = -1;
};

TEST_F(QtBackendTest, WithoutAPrinterThePrintOutGoesToThePdfFileTheUserNames) {
    // The test runs only where no printer is installed, since the print-out goes to a PDF file
    // only then.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed here";
    test::TempDir dir;
    const QString file = QString::fromStdString(dir.file("report.pdf"));
    // The user names the file in the file dialog.
    QTimer answer;
    // The file dialog is modal and blocks the print call, so a timer polls every 10 ms. It stops
    // after the first answer so the dialog is named only once. accept is queued so that it runs
    // from the dialog's own loop after this slot returns.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            answer.stop();
            dialog->selectFile(file);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    answer.start(10);
    QtToolkit toolkit;
    ASSERT_TRUE(toolkit.selectPrinter(Owner()));
    LinesPrintout printout;
    EXPECT_TRUE(toolkit.print(Owner(), "REPORT", printout));
    EXPECT_GE(printout.pagesPrinted, 2);
    std::ifstream in(dir.file("report.pdf"), std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), {});
    int pages = 0;
    // Counts the page objects in the PDF. Each "/Type /Page" counts unless its first 12 characters
    // read "/Type /Pages", which marks the page tree.
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    // One PDF page should exist for each printPage call.
    EXPECT_EQ(pages, printout.pagesPrinted);
}

// Answers the file dialogs of the coming print-outs, one file name each, and writes
// down the name each dialog offered.
class PdfFileAnswers {
public:
    // Polls every 10 ms. answered_ holds the last dialog answered, so a dialog whose queued accept
    // is still pending is not answered twice; QPointer clears itself when the dialog is destroyed.
    // next_ hands each new dialog the next file, and once the files run out, further dialogs are
    // left alone.
    explicit PdfFileAnswers(std::vector<QString> files) : files_(std::move(files)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog == answered_ || next_ >= files_.size()) return;
            answered_ = dialog;
            // Records the file name the dialog proposed before it is replaced with the scripted
            // one.
            offered.push_back(QFileInfo(dialog->selectedFiles().value(0)).fileName());
            dialog->selectFile(files_[next_++]);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        timer_.start(10);
    }
    std::vector<QString> offered;

private:
    std::vector<QString> files_;
    std::size_t next_ = 0;
    QTimer timer_;
    QPointer<QFileDialog> answered_;
};

int pdfPages(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), {});
    int pages = 0;
    // Skips "/Type /Pages", the page tree, so only single pages count.
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    return pages;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes; a file that is missing gives an empty string.
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The report on paper: as many lines a page as the fixed-pitch font allows, and each
// print-out asks for its own file.
TEST_F(QtBackendTest, TextLinesPrintInTheFixedPitchFontAndEachPrintAsksForItsFile) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed here";
    test::TempDir dir;
    PdfFileAnswers answers({QString::fromStdString(dir.file("first.pdf")),
                            QString::fromStdString(dir.file("second.pdf"))});
    QtToolkit toolkit;
    std::vector<std::string> lines;
    for (int i = 0; i < 130; ++i) lines.push_back("LINE " + std::to_string(i) + "     |");
    TextLinesPrintout report(lines);
    ASSERT_TRUE(toolkit.selectPrinter(Owner()));
    EXPECT_TRUE(toolkit.print(Owner(), "ABC2XYZ1.TXT", report));
    ASSERT_GT(report.linesPerPage(), 10);
    // Rounds up: at 60 lines a page, (130 + 59) / 60 = 3.
    const int expectedPages = (130 + report.linesPerPage() - 1) / report.linesPerPage();
    EXPECT_EQ(pdfPages(dir.file("first.pdf")), expectedPages);
    // The name of the font written into the PDF is expected to contain "Mono".
    EXPECT_NE(fileText(dir.file("first.pdf")).find("Mono"), std::string::npos) << "a fixed-pitch font";

    // selectPrinter is called again before the second print, which must ask for a file of its own.
    ASSERT_TRUE(toolkit.selectPrinter(Owner()));
    RingWindow ring;
    WindowPrintout map(ring, {100, 100});
    EXPECT_TRUE(toolkit.print(Owner(), "ROUTE SELECTION", map));
    EXPECT_EQ(pdfPages(dir.file("second.pdf")), 1);
    // Each proposed name is the print title with ".pdf": "ABC2XYZ1.TXT" loses its extension, and
    // "ROUTE SELECTION" simply gains one.
    EXPECT_EQ(answers.offered, (std::vector<QString>{QStringLiteral("ABC2XYZ1.pdf"),
                                                     QStringLiteral("ROUTE SELECTION.pdf")}));
}

// Filled shapes take the brush colour, text its colour; the fixed-pitch font gives
// every character one width.
TEST_F(QtBackendTest, CanvasFillsWithTheBrushAndMeasuresText) {
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QtCanvas canvas(image);
        canvas.setPen(1, {0, 0, 0});
        // No brush is set yet, so this ellipse is only outlined and its inside stays white.
        canvas.ellipse({0, 0, 30, 30});
        canvas.setBrush({255, 255, 0});
        canvas.ellipse({40, 0, 70, 30});
        canvas.setBrush({0, 0, 255});
        canvas.rectangle({80, 0, 110, 30});
        canvas.setTextColour({255, 0, 0});
        canvas.setFont(Font::FixedPitch);
        // In a fixed-pitch font a narrow "i" and a wide "M" take the same width.
        EXPECT_EQ(canvas.textWidth("iiii"), canvas.textWidth("MMMM"));
        EXPECT_GT(canvas.textWidth("MMMM"), canvas.textWidth("MM"));
        EXPECT_GT(canvas.fontHeight(), 0);
        canvas.setTextAlign(HAlign::Left, VAlign::Top);
        canvas.textOut({0, 40}, "WWWWWWWW");
    }
    EXPECT_EQ(image.pixelColor(15, 15), QColor(255, 255, 255)) << "white until a brush is set";
    EXPECT_EQ(image.pixelColor(55, 15), QColor(255, 255, 0));
    EXPECT_EQ(image.pixelColor(95, 15), QColor(0, 0, 255));
    // x = 80 is the rectangle's left edge, which the black pen draws.
    EXPECT_EQ(image.pixelColor(80, 15), QColor(0, 0, 0)) << "outlined with the pen";
    bool red = false;
    // Glyph positions depend on the installed font, so any red pixel in the text rows counts.
    for (int y = 40; y < 80 && !red; ++y)
        for (int x = 0; x < 120 && !red; ++x) red = image.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_TRUE(red) << "text in its colour";
}

TEST(QtBackendDeathTest, AnExceptionInAHandlerIsReportedAndEndsTheProcess) {
    // EXPECT_EXIT runs the block in a child process. guarded passes the escaping exception to the
    // handler set here, and the process must exit with code 1 after printing the message to
    // stderr.
    EXPECT_EXIT(
        {
            setFatalHandler(
                [](const std::exception& error) { std::fprintf(stderr, "reported: %s\n", error.what()); });
            guarded([] { throw std::runtime_error("boom"); });
        },
        ::testing::ExitedWithCode(1), "reported: boom");
}

}  // namespace
}  // namespace korvelin::ui::qt
