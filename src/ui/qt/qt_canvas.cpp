/*
 * Carries out canvas drawing with a QPainter, either one it creates on an image or one already
 * active on a printer page. It also turns palette bitmaps into display images. Pen, brush and font
 * live in the painter. Text colour, alignment and the line position are held in the canvas and
 * applied only when text or lines are drawn. fitLogicalSize scales a logical drawing to the device
 * and sets the default font to the application font's pixel size.
 */
#include "ui/qt/qt_canvas.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <vector>

#include "ui/qt/text_codec.h"

namespace korvelin::ui::qt {

namespace {
QColor toColor(Rgb c) { return QColor(c.red, c.green, c.blue); }
}  // namespace

// The inverted copy is built on the first request and kept in the mutable member; image_ itself is
// never changed.
const QImage& QtImage::image(bool inverted) const {
    if (!inverted) return image_;
    if (inverted_.isNull()) {
        inverted_ = image_.convertToFormat(QImage::Format_RGB32);
        inverted_.invertPixels();
    }
    return inverted_;
}

std::unique_ptr<QtImage> makeQtImage(const Bitmap& bitmap) {
    // Rejects a bitmap with no pixels, no palette, or an index count other than width × height; 4
    // × 3 needs exactly 12 indices. The product is taken in size_t.
    if (bitmap.width < 1 || bitmap.height < 1 || bitmap.palette.empty() ||
        bitmap.indices.size() !=
            static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height))
        return nullptr;
    QImage indexed(bitmap.width, bitmap.height, QImage::Format_Indexed8);
    if (indexed.isNull()) return nullptr;
    QList<QRgb> table;
    for (const Rgb& c : bitmap.palette) table.append(qRgb(c.red, c.green, c.blue));
    // Indices beyond the palette show black.
    while (table.size() < 256) table.append(qRgb(0, 0, 0));
    indexed.setColorTable(table);
    // Rows are copied one scan line at a time, because a QImage pads each scan line to 32 bits.
    for (int y = 0; y < bitmap.height; ++y)
        std::copy_n(
            bitmap.indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width),
            bitmap.width, indexed.scanLine(y));
    QImage display = indexed.convertToFormat(QImage::Format_RGB32);
    if (display.isNull()) return nullptr;
    return std::make_unique<QtImage>(std::move(display));
}

QFont qtFont(Font font) {
    if (font == Font::Default) return QGuiApplication::font();
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // When the system's fixed font is not fixed pitch, a monospace family with a typewriter hint
    // is asked for instead.
    if (!QFontInfo(fixed).fixedPitch()) {
        fixed.setFamily(QStringLiteral("monospace"));
        fixed.setStyleHint(QFont::TypeWriter);
        fixed.setFixedPitch(true);
    }
    return fixed;
}

// owned_ is declared before painter_, so it is constructed first and painter_ can point at it. The
// painter stays active on the image until owned_ is destroyed.
QtCanvas::QtCanvas(QImage& image, QPoint origin)
    : owned_(std::make_unique<QPainter>(&image)),
      painter_(owned_.get()),
      size_(image.size()) {
    // The translation comes first, so every later drawing is shifted by origin.
    painter_->translate(origin);
    setUpPainter();
}

// owned_ stays empty here, so destroying the canvas leaves the caller's painter active.
QtCanvas::QtCanvas(QPainter& painter, QSize size) : painter_(&painter), size_(size) { setUpPainter(); }

QtCanvas::~QtCanvas() = default;

void QtCanvas::setUpPainter() {
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter_->setBrush(brush_);
    painter_->setBackgroundMode(Qt::TransparentMode);
    // setFont(Default) returns to this font after setFontSize or a fixed-pitch font has replaced
    // it.
    defaultFont_ = painter_->font();
}

QFontMetrics QtCanvas::metrics() const { return QFontMetrics(painter_->font(), painter_->device()); }

int QtCanvas::fontHeight() const { return metrics().height(); }

int QtCanvas::textWidth(std::string_view text) const { return metrics().horizontalAdvance(toQtShown(text)); }

void QtCanvas::setBrush(Rgb colour) {
    brush_ = toColor(colour);
    painter_->setBrush(brush_);
}

void QtCanvas::setFont(Font font) {
    // Every kind other than Default gives the fixed-pitch font.
    painter_->setFont(font == Font::Default ? defaultFont_ : qtFont(Font::FixedPitch));
}

void QtCanvas::setFontSize(int pixels, bool bold) {
    QFont font = painter_->font();
    // Sizes below 1 are raised to 1.
    font.setPixelSize(pixels < 1 ? 1 : pixels);
    font.setBold(bold);
    painter_->setFont(font);
}

void QtCanvas::setTextColour(Rgb colour) { textColour_ = toColor(colour); }

void QtCanvas::setPen(int width, Rgb colour) {
    painter_->setPen(
        QPen(toColor(colour), width < 1 ? 1 : width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void QtCanvas::lineTo(Point p) {
    const QPoint target(p.x, p.y);
    // A line starts at the end of the last moveTo or lineTo, or at (0, 0) before either.
    painter_->drawLine(position_, target);
    position_ = target;
}

void QtCanvas::ellipse(Rect box) {
    // Edges become a width and height: (10, 20, 50, 60) gives a 40 × 40 ellipse at (10, 20).
    painter_->drawEllipse(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top));
}

void QtCanvas::rectangle(Rect box) {
    painter_->drawRect(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top));
}

void QtCanvas::setTextAlign(HAlign horizontal, VAlign vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
}

void QtCanvas::textOut(Point p, std::string_view text) {
    const QString s = toQtShown(text);
    const QFontMetrics metrics = this->metrics();
    const int width = metrics.horizontalAdvance(s);
    int x = p.x;
    // With Centre, a text 80 wide at x 100 starts at 60.
    if (horizontal_ == HAlign::Centre) x -= width / 2;
    if (horizontal_ == HAlign::Right) x -= width;
    int baseline = p.y;
    // Top makes p.y the text's top, and Bottom makes it the text's bottom; otherwise p.y is the
    // baseline.
    if (vertical_ == VAlign::Top) baseline += metrics.ascent();
    if (vertical_ == VAlign::Bottom) baseline -= metrics.descent();
    // Text is drawn with the pen, so the line pen is set aside and restored for later lines.
    const QPen pen = painter_->pen();
    painter_->setPen(textColour_);
    painter_->drawText(QPoint(x, baseline), s);
    painter_->setPen(pen);
}

void QtCanvas::drawImage(const Image& image, Point p, bool inverted) {
    // Images that are not QtImage are not drawn.
    const auto* qtImage = dynamic_cast<const QtImage*>(&image);
    if (qtImage) painter_->drawImage(QPoint(p.x, p.y), qtImage->image(inverted));
}

void QtCanvas::fitLogicalSize(Size logical) {
    // A logical size of zero or below leaves the scale unchanged.
    if (logical.width <= 0 || logical.height <= 0) return;
    // The smaller ratio keeps the aspect. A 4800 × 6400 page and an 800 × 600 client give min(6,
    // 10.67) = 6.
    const double scale = std::min(static_cast<double>(size_.width()) / logical.width,
                                  static_cast<double>(size_.height()) / logical.height);
    painter_->scale(scale, scale);
    // The text keeps its size in the window's pixels; the device's own font (a printer's
    // is made for its resolution) would be scaled up once more.
    QFont font = defaultFont_;
    // The application font's pixel size, at least 1, is then scaled by the painter along with the
    // drawing.
    font.setPixelSize(std::max(QFontInfo(QGuiApplication::font()).pixelSize(), 1));
    defaultFont_ = font;
    painter_->setFont(font);
}

}  // namespace korvelin::ui::qt
