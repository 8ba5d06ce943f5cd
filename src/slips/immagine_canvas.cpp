/*
 * Draws slip marks onto the wrapped QImage. Discs are filled point by point on every format. On a
 * 1-bit picture, rows set bits directly, while lines, polygons and text are painted on an RGB copy
 * of their area and only its dark pixels are copied back; on other formats the painter draws on
 * the picture itself. The palette decides which index is black, so the same calls leave the same
 * black pixels on immagineMono's white-black picture and immagineStampa's black-white one.
 */
#include "immagine_canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace schede {

namespace {

bool mono(const QImage& img) {
    return img.format() == QImage::Format_Mono || img.format() == QImage::Format_MonoLSB;
}

QColor colore(uint32_t rgb) {
    // Sets the alpha byte to opaque over the 24-bit colour, so a colour with a zero top byte is
    // not drawn transparent.
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb));
}

// Paints on a 1-bit picture through a colour copy of the area touched, since the painter does
// not draw on 1-bit pictures: its dark pixels become black (index `black`).
template <class Paint>
void suMono(QImage& img, uint black, QRect area, Paint paint) {
    // Clipped to the picture first: a mark partly outside touches only pixels inside, and one
    // wholly outside does nothing.
    area = area.intersected(img.rect());
    if (area.isEmpty()) return;
    QImage tmp(area.size(), QImage::Format_RGB32);
    tmp.fill(Qt::white);
    {
        QPainter p(&tmp);
        // Shifts the painter so picture coordinates land on the copy, whose origin is the area's
        // top-left corner.
        p.translate(-area.topLeft());
        paint(p);
    }
    // Only pixels darker than mid grey become black; light ones leave the picture as it was, so
    // earlier marks survive. Green (0, 0x80, 0) has gray 64 and prints black.
    for (int y = 0; y < tmp.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(tmp.constScanLine(y));
        for (int x = 0; x < tmp.width(); ++x)
            if (qGray(line[x]) < 128) img.setPixel(area.left() + x, area.top() + y, black);
    }
}

}  // namespace

QImage ImmagineCanvas::immagineMono(int width, int height) {
    QImage img(width, height, QImage::Format_Mono);
    // Index 0 is white and the fill is 0, so the picture starts all white.
    img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    img.fill(0);
    return img;
}

QImage ImmagineCanvas::immagineStampa(int width, int height) {
    QImage img(width, height, QImage::Format_Mono);
    img.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // Index 1 is white here, so filling with 1 starts this picture all white as well.
    img.fill(1);
    return img;
}

bool ImmagineCanvas::neroUno() const {
    // Black counts as index 1 unless index 0 is black, and a picture with fewer than two palette
    // entries also counts as index 1. This is true for immagineMono and false for immagineStampa.
    return img_.colorCount() < 2 || img_.color(0) != qRgb(0, 0, 0);
}

void ImmagineCanvas::nero(int x, int y) {
    if (x < 0 || y < 0 || x >= img_.width() || y >= img_.height()) return;
    if (img_.format() == QImage::Format_Mono) {
        // Format_Mono keeps the leftmost pixel in the high bit of each byte: x = 10 is byte 1,
        // mask 0x80 >> 2 = 0x20.
        const auto bit = static_cast<uchar>(0x80 >> (x & 7));
        if (neroUno())
            img_.scanLine(y)[x >> 3] |= bit;
        else
            img_.scanLine(y)[x >> 3] &= static_cast<uchar>(~bit);
    } else if (img_.format() == QImage::Format_RGB32 || img_.format() == QImage::Format_ARGB32 ||
               img_.format() == QImage::Format_ARGB32_Premultiplied) {
        reinterpret_cast<QRgb*>(img_.scanLine(y))[x] = qRgb(0, 0, 0);
    } else {
        // The remaining formats go through setPixel: Format_MonoLSB takes the palette index of
        // black, and any other format takes the black RGB value.
        img_.setPixel(x, y, mono(img_) ? (neroUno() ? 1u : 0u) : qRgb(0, 0, 0));
    }
}

void ImmagineCanvas::ellipse(int left, int top, int right, int bottom) {
    // Filled point by point so that a disc lies exactly around its centre at any density. The
    // rectangle runs along pixel edges, so pixel (x, y), the square from (x, y) to (x + 1,
    // y + 1), is black when its middle lies within the ellipse: the disc's pixels lie around
    // the rectangle's centre, not half a pixel to the right and below it.
    double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    // A rectangle with no width or height draws nothing. The right and bottom edges are exclusive,
    // so rows run top..bottom-1.
    if (rx <= 0 || ry <= 0) return;
    for (int y = top; y < bottom; ++y) {
        double dy = (y + 0.5 - cy) / ry;
        if (dy * dy > 1) continue;
        double hw = rx * std::sqrt(1 - dy * dy);
        int x0 = static_cast<int>(std::ceil(cx - hw - 0.5 - 1e-9));
        // Example: ellipse(3, 4, 40, 41) gives cx 21.5 and rx 18.5; on the middle row hw is 18.5,
        // so x0 = ceil(2.5) = 3 and x1 = floor(39.5) = 39. The 1e-9 keeps a pixel whose middle
        // lies exactly on the edge from being lost to rounding.
        int x1 = static_cast<int>(std::floor(cx + hw - 0.5 + 1e-9));
        riga(y, x0, x1);
    }
}

void ImmagineCanvas::riga(int y, int x0, int x1) {
    if (y < 0 || y >= img_.height()) return;
    // Clipping here is what lets discs cross the picture's edges. A row lying wholly outside
    // returns at the check below.
    x0 = std::max(x0, 0);
    x1 = std::min(x1, img_.width() - 1);
    if (x0 > x1) return;
    if (img_.format() != QImage::Format_Mono) {
        for (int x = x0; x <= x1; ++x) nero(x, y);
        return;
    }
    // A page-sized mark is millions of pixels: whole bytes at once.
    uchar* line = img_.scanLine(y);
    const bool uno = neroUno();
    auto bit = [&](int x) {
        const auto b = static_cast<uchar>(0x80 >> (x & 7));
        if (uno)
            line[x >> 3] |= b;
        else
            line[x >> 3] &= static_cast<uchar>(~b);
    };
    int x = x0;
    // Example x0 = 3, x1 = 30: bits 3..7 are set one by one, bytes 1 and 2 (pixels 8..23) are
    // filled at once, since (31 - 8) >> 3 = 2, and bits 24..30 are set one by one again.
    for (; x <= x1 && (x & 7) != 0; ++x) bit(x);
    if (x + 7 <= x1) {
        const int bytes = (x1 + 1 - x) >> 3;
        // The fill byte follows the palette: 0xFF where black is index 1, 0x00 where black is
        // index 0.
        std::memset(line + (x >> 3), uno ? 0xFF : 0x00, static_cast<std::size_t>(bytes));
        x += bytes << 3;
    }
    for (; x <= x1; ++x) bit(x);
}

void ImmagineCanvas::line(int x1, int y1, int x2, int y2, uint32_t colour) {
    auto paint = [&](QPainter& p) {
        p.setPen(QPen(colore(colour), 1));
        p.drawLine(x1, y1, x2, y2);
    };
    if (mono(img_)) {
        suMono(img_, neroUno() ? 1 : 0,
               QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized().adjusted(-1, -1, 1, 1), paint);
        return;
    }
    QPainter p(&img_);
    paint(p);
}

void ImmagineCanvas::polygon(const std::vector<std::pair<int, int>>& points, uint32_t colour) {
    QPolygon poly;
    for (auto [x, y] : points) poly << QPoint(x, y);
    auto paint = [&](QPainter& p) {
        p.setPen(colore(colour));
        p.setBrush(colore(colour));
        p.drawPolygon(poly);
    };
    if (mono(img_)) {
        suMono(img_, neroUno() ? 1 : 0, poly.boundingRect().adjusted(-1, -1, 1, 1), paint);
        return;
    }
    QPainter p(&img_);
    paint(p);
}

void ImmagineCanvas::text(int x, int y, const std::string& utf8, int pixels, bool bold) {
    scritta(x, y, utf8, pixels, bold, std::string());
}

void ImmagineCanvas::scritta(int x, int y, const std::string& utf8, int pixels, bool bold,
                             const std::string& typeface) {
    QFont font = QGuiApplication::font();
    // An empty typeface keeps the application font's family; text() always passes an empty one.
    if (!typeface.empty()) font.setFamily(QString::fromStdString(typeface));
    // At least 1 pixel, so a zero or negative size still gives a usable font.
    font.setPixelSize(std::max(1, pixels));
    font.setBold(bold);
    QString s = QString::fromStdString(utf8);
    QRect box = QFontMetrics(font).boundingRect(s);
    // The box starts at (x, y) and is two pixels wider than the text and taller than the font's
    // line; on a 1-bit picture only this area is copied back.
    QRect area(x, y, box.width() + 2, QFontMetrics(font).height() + 2);
    auto paint = [&](QPainter& p) {
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(area, Qt::AlignLeft | Qt::AlignTop, s);
    };
    if (mono(img_)) {
        suMono(img_, neroUno() ? 1 : 0, area, paint);
        return;
    }
    QPainter p(&img_);
    paint(p);
}

}  // namespace schede
