/*
 * Hosts a Window's logic in a Qt main window. ClientArea is a scroll area whose viewport shows a
 * backing QImage. Paint events redraw that image through Window::paint only while it is marked
 * stale, so scrolling, resizing and invalidate() all set the stale flag instead of drawing at
 * once. QtWindowHost builds the menu bar from MenuItem values and keeps each command's QAction by
 * id so it can be enabled later. It forwards the WindowHost calls to the client area and its
 * scroll bars, and WindowCanvas draws outside paint requests straight into the backing image.
 * Every call into the logic runs inside guarded().
 */
#include "ui/qt/qt_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>

#include "ui/qt/handler_guard.h"
#include "ui/qt/qt_canvas.h"
#include "ui/qt/text_codec.h"

namespace korvelin::ui::qt {

// ---- ClientArea ----

ClientArea::ClientArea(Window& logic, Rgb background, bool scrollable, QWidget* parent)
    : QAbstractScrollArea(parent),
      logic_(logic),
      background_(background.red, background.green, background.blue),
      scrollable_(scrollable) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Both ranges start at zero, so nothing scrolls until the logic sets ranges.
    setRanges(0, 0);
    // The backing image covers the whole viewport, so Qt need not clear the viewport before each
    // paint.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::setRanges(int horizontal, int vertical) {
    // One scroll unit is one pixel.
    horizontalScrollBar()->setRange(0, scrollable_ ? std::max(horizontal, 0) : 0);
    verticalScrollBar()->setRange(0, scrollable_ ? std::max(vertical, 0) : 0);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
}

QImage& ClientArea::backing() {
    // The image is kept at least 1x1, so a viewport of zero width or height still gets a usable
    // image.
    const QSize size = viewport()->size().expandedTo(QSize(1, 1));
    // The image is reallocated only when the viewport size changed; the new one is filled with the
    // background and marked stale, so the next paint redraws it through the logic.
    if (backing_.size() != size) {
        backing_ = QImage(size, QImage::Format_RGB32);
        backing_.fill(background_);
        stale_ = true;
    }
    return backing_;
}

void ClientArea::markStale() {
    stale_ = true;
    viewport()->update();
}

void ClientArea::repaintBacking() {
    QImage& image = backing();
    // The old drawing is wiped before the logic paints again, and stale_ is cleared before the
    // paint call, so a markStale() made during painting still asks for another redraw.
    image.fill(background_);
    stale_ = false;
    // The origin moves by minus the scroll values: at a horizontal value of 120, a point drawn at
    // x=150 lands at image x=30.
    QtCanvas canvas(image, QPoint(-horizontalScrollBar()->value(), -verticalScrollBar()->value()));
    guarded([&] { logic_.paint(canvas); });
}

void ClientArea::paintEvent(QPaintEvent*) {
    // backing() runs first so that a viewport resize reallocates the image and sets stale_ before
    // the check below.
    backing();
    if (stale_) repaintBacking();
    QPainter painter(viewport());
    painter.drawImage(0, 0, backing_);
}

void ClientArea::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A page step of one viewport size makes a click in the scroll bar track move by one visible
    // screenful.
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    // The image is only marked here; it is redrawn at the next paint event, after the logic has
    // heard the new size.
    stale_ = true;
    const QSize size = viewport()->size();
    guarded([&] { logic_.sized({size.width(), size.height()}); });
}

// The deltas are ignored: the whole image is redrawn from the current scroll bar values rather
// than shifted.
void ClientArea::scrollContentsBy(int, int) { markStale(); }

void ClientArea::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Only the left and right buttons reach the logic. The position is in viewport pixels and is
    // not shifted by the scroll position.
    if (event->button() == Qt::LeftButton)
        guarded([&] { logic_.mouseDown(MouseButton::Left, {at.x(), at.y()}); });
    else if (event->button() == Qt::RightButton)
        guarded([&] { logic_.mouseDown(MouseButton::Right, {at.x(), at.y()}); });
}

// ---- QtWindowHost ----

namespace {

// Drawing outside a paint request: into the backing image, shown when done.
class WindowCanvas final : public Canvas {
public:
    // Unlike repaintBacking(), no scroll offset is passed, and the image is drawn on without being
    // cleared.
    explicit WindowCanvas(ClientArea& area) : area_(area), canvas_(area.backing()) {}
    // The update is requested when the canvas is released. stale_ stays as it was, so the paint
    // event shows the drawing as it is rather than repainting over it.
    ~WindowCanvas() override { area_.viewport()->update(); }

    Size size() const override { return canvas_.size(); }
    int fontHeight() const override { return canvas_.fontHeight(); }
    int textWidth(std::string_view text) const override { return canvas_.textWidth(text); }
    void setPen(int width, Rgb colour) override { canvas_.setPen(width, colour); }
    void setBrush(Rgb colour) override { canvas_.setBrush(colour); }
    void moveTo(Point p) override { canvas_.moveTo(p); }
    void lineTo(Point p) override { canvas_.lineTo(p); }
    void ellipse(Rect box) override { canvas_.ellipse(box); }
    void rectangle(Rect box) override { canvas_.rectangle(box); }
    void setFont(Font font) override { canvas_.setFont(font); }
    void setFontSize(int pixels, bool bold) override { canvas_.setFontSize(pixels, bold); }
    void setTextColour(Rgb colour) override { canvas_.setTextColour(colour); }
    void setTextAlign(HAlign h, VAlign v) override { canvas_.setTextAlign(h, v); }
    void textOut(Point p, std::string_view text) override { canvas_.textOut(p, text); }
    void drawImage(const Image& image, Point p, bool inverted) override {
        canvas_.drawImage(image, p, inverted);
    }
    void fitLogicalSize(Size logical) override { canvas_.fitLogicalSize(logical); }

private:
    ClientArea& area_;
    QtCanvas canvas_;
};

}  // namespace

QtWindowHost::QtWindowHost(const WindowOptions& def, Window& logic)
    : QMainWindow(static_cast<QWidget*>(def.owner.native())), def_(def), logic_(logic) {
    // The window flag keeps a host that has a parent a top-level window of its own instead of a
    // child widget.
    setWindowFlag(Qt::Window, true);
    setWindowTitle(toQt(def.title));
    // The client area is parented to this window, so Qt deletes it together with the window.
    client_ = new ClientArea(logic, def.background, def.scrollable, this);
    setCentralWidget(client_);
    buildMenu(def.menu);
    resize(def.initialSize.width, def.initialSize.height);
}

void QtWindowHost::buildMenu(const std::vector<MenuItem>& items) {
    QMenuBar* bar = menuBar();
    QMenuBar* corner = nullptr;
    // actions_ is keyed by id, so when two commands share an id only the last one added can be
    // enabled or disabled later.
    auto addCommand = [this](QWidget* where, const MenuItem& item) {
        auto* action = new QAction(toQt(item.text), where);
        action->setEnabled(item.enabled);
        action->setData(item.id);
        const int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { guarded([&] { logic_.command(id); }); });
        where->addAction(action);
        actions_[id] = action;
    };
    for (const MenuItem& item : items) {
        // Id 0 marks a popup; its items become the actions of a menu on the bar.
        if (item.id == 0) {
            QMenu* menu = bar->addMenu(toQt(item.text));
            for (const MenuItem& sub : item.items) addCommand(menu, sub);
        } else if (item.rightAligned) {
            // Items at the right end of the menu bar live in a small bar of their own.
            if (!corner) {
                // The corner bar is created at the first right-aligned item and shared by all
                // later ones.
                corner = new QMenuBar(bar);
                bar->setCornerWidget(corner, Qt::TopRightCorner);
            }
            addCommand(corner, item);
        } else {
            addCommand(bar, item);
        }
    }
}

void QtWindowHost::show() {
    if (def_.maximised) {
        // Fill the screen even where no window manager maximises windows.
        if (const QScreen* screen = QMainWindow::screen()) setGeometry(screen->availableGeometry());
        QMainWindow::showMaximized();
    } else
        QMainWindow::show();
}

void QtWindowHost::focus() {
    raise();
    activateWindow();
}

void QtWindowHost::place(Point topLeft, Size size) {
    setGeometry(topLeft.x, topLeft.y, size.width, size.height);
}

Size QtWindowHost::clientSize() const {
    const QSize size = client_->viewport()->size();
    return {size.width(), size.height()};
}

// The host itself is handed out as the QWidget owning dialogs and popups.
Owner QtWindowHost::owner() const { return Owner(static_cast<QWidget*>(const_cast<QtWindowHost*>(this))); }

void QtWindowHost::invalidate() { client_->markStale(); }

std::unique_ptr<Canvas> QtWindowHost::canvas() { return std::make_unique<WindowCanvas>(*client_); }

void QtWindowHost::enableCommand(int id, bool enabled) {
    // An unknown id is ignored.
    if (auto it = actions_.find(id); it != actions_.end()) it->second->setEnabled(enabled);
}

void QtWindowHost::setStatusText(std::string_view text) { statusBar()->showMessage(toQt(text)); }

void QtWindowHost::setScrollRanges(int horizontal, int vertical) { client_->setRanges(horizontal, vertical); }

void QtWindowHost::setScrollPosition(Point position) {
    // QScrollBar clamps the value to the range set by setRanges(), and a change in value reaches
    // scrollContentsBy(), which marks the image stale.
    client_->horizontalScrollBar()->setValue(position.x);
    client_->verticalScrollBar()->setValue(position.y);
}

Point QtWindowHost::scrollPosition() const {
    return {client_->horizontalScrollBar()->value(), client_->verticalScrollBar()->value()};
}

void QtWindowHost::closeEvent(QCloseEvent* event) {
    // allowed starts true, so the close goes ahead unless the logic's canClose() sets it to false.
    bool allowed = true;
    guarded([&] { allowed = logic_.canClose(); });
    if (!allowed) {
        event->ignore();
        return;
    }
    event->accept();
    // open_ makes closed() run once even if further close events arrive.
    if (open_) {
        open_ = false;
        guarded([&] { logic_.closed(); });
    }
}

}  // namespace korvelin::ui::qt
