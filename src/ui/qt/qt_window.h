#pragma once
// A window on Qt: a QMainWindow with the menu bar, and a client area that keeps a
// backing image. Paint requests draw into the image through the window's logic; drawing
// outside a paint (map scans, clicks) goes into the same image and shows at once.

#include <QAbstractScrollArea>
#include <QImage>
#include <QMainWindow>
#include <map>

#include "ui/window.h"

class QAction;
class QMenuBar;

namespace korvelin::ui::qt {

class ClientArea final : public QAbstractScrollArea {
public:
    ClientArea(Window& logic, Rgb background, bool scrollable, QWidget* parent);

    // The backing image at the size of the client area, repainted when it is stale.
    QImage& backing();
    void markStale();
    void setRanges(int horizontal, int vertical);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void repaintBacking();

    Window& logic_;
    QColor background_;
    bool scrollable_;
    QImage backing_;
    bool stale_ = true;
};

class QtWindowHost final : public QMainWindow, public WindowHost {
public:
    QtWindowHost(const WindowOptions& def, Window& logic);

    ClientArea& clientArea() { return *client_; }

    void show() override;
    void close() override { QMainWindow::close(); }
    bool isOpen() const override { return open_; }
    void focus() override;
    void place(Point topLeft, Size size) override;
    Size clientSize() const override;
    void invalidate() override;
    std::unique_ptr<Canvas> canvas() override;
    void enableCommand(int id, bool enabled) override;
    void setStatusText(std::string_view text) override;
    void setScrollRanges(int horizontal, int vertical) override;
    void setScrollPosition(Point position) override;
    Point scrollPosition() const override;
    void captureMouse(bool captured) override { (void)captured; }
    Owner owner() const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu(const std::vector<MenuItem>& items);

    WindowOptions def_;
    Window& logic_;
    ClientArea* client_;
    std::map<int, QAction*> actions_;
    bool open_ = true;
};

}  // namespace korvelin::ui::qt
