#pragma once
// The canvas on a QPainter: a window's backing image or a printer page.

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <memory>

#include "ui/canvas.h"

namespace korvelin::ui::qt {

// An image made for the display; the inverted copy is made when first needed.
class QtImage final : public Image {
public:
    explicit QtImage(QImage image) : image_(std::move(image)) {}
    Size size() const override { return {image_.width(), image_.height()}; }
    const QImage& image(bool inverted) const;

private:
    QImage image_;
    mutable QImage inverted_;
};

// Makes the display image of a bitmap; a null pointer when it cannot be made.
std::unique_ptr<QtImage> makeQtImage(const Bitmap& bitmap);

// The font of `font` on every canvas: the application's font, or the system's
// fixed-pitch font (a monospace family when the system names none).
QFont qtFont(Font font);

class QtCanvas final : public Canvas {
public:
    // Draws on `image`; `origin` moves the drawing (a scroll position is minus origin).
    QtCanvas(QImage& image, QPoint origin = {});
    // Draws with a painter that is already active on a page of `size` device units.
    QtCanvas(QPainter& painter, QSize size);
    ~QtCanvas() override;

    Size size() const override { return {size_.width(), size_.height()}; }
    int fontHeight() const override;
    int textWidth(std::string_view text) const override;
    void setPen(int width, Rgb colour) override;
    void setBrush(Rgb colour) override;
    void moveTo(Point p) override { position_ = QPoint(p.x, p.y); }
    void lineTo(Point p) override;
    void ellipse(Rect box) override;
    void rectangle(Rect box) override;
    void setFont(Font font) override;
    void setFontSize(int pixels, bool bold) override;
    void setTextColour(Rgb colour) override;
    void setTextAlign(HAlign horizontal, VAlign vertical) override;
    void textOut(Point p, std::string_view text) override;
    void drawImage(const Image& image, Point p, bool inverted) override;
    void fitLogicalSize(Size logical) override;

private:
    void setUpPainter();
    QFontMetrics metrics() const;

    std::unique_ptr<QPainter> owned_;
    QPainter* painter_;
    QSize size_;
    QPoint position_;
    QColor brush_{Qt::white};
    QColor textColour_{Qt::black};
    QFont defaultFont_;  // the painter's font when the canvas began
    HAlign horizontal_ = HAlign::Left;
    VAlign vertical_ = VAlign::Top;
};

}  // namespace korvelin::ui::qt
