/*
 * Draws each button picture with QPainter on a transparent square pixmap and wraps it in an icon.
 * All coordinates are on an 18-unit grid that the painter's scale maps to the requested size. The
 * four navigation pictures share one lambda that fills an arrowhead, combined with a bar for first
 * and last. The other pictures are drawn from rectangles, lines, ellipses, arcs and paths in fixed
 * colours.
 */
#include "glifi.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace plat {

QIcon glifo(Glifo g, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // For size 36 the factor is 2, so the grid point (9, 9) lands on pixel (18, 18).
    p.scale(size / 18.0, size / 18.0);
    const QColor blu(0, 40, 140);
    // The arrowhead spans x to x + 7 across and 3 to 15 down, with its tip at height 9. It points
    // left with the tip at x when sinistra is set, and right with the tip at x + 7 otherwise.
    auto triangolo = [&](double x, bool sinistra) {
        QPainterPath t;
        if (sinistra) {
            t.moveTo(x + 7, 3);
            t.lineTo(x, 9);
            t.lineTo(x + 7, 15);
        } else {
            t.moveTo(x, 3);
            t.lineTo(x + 7, 9);
            t.lineTo(x, 15);
        }
        t.closeSubpath();
        p.fillPath(t, blu);
    };
    switch (g) {
        case Glifo::Primo:
            // The bar covers 3 to 5.5 and the arrowhead 7 to 14, so the pair sits within the
            // 18-unit square.
            p.fillRect(QRectF(3, 3, 2.5, 12), blu);
            triangolo(7, true);
            break;
        case Glifo::Precedente:
            // Spans 5 to 12. The right-pointing one below spans 6 to 13, so each sits about the
            // centre.
            triangolo(5, true);
            break;
        case Glifo::Seguente:
            triangolo(6, false);
            break;
        case Glifo::Ultimo:
            // The arrowhead covers 4 to 11 and the bar 12.5 to 15, mirroring the first-record
            // picture.
            triangolo(4, false);
            p.fillRect(QRectF(12.5, 3, 2.5, 12), blu);
            break;
        case Glifo::Cancella:
            p.fillRect(QRectF(3, 7.5, 12, 3), QColor(190, 0, 0));
            break;
        case Glifo::Aggiungi:
            p.fillRect(QRectF(3, 7.5, 12, 3), QColor(0, 130, 0));
            p.fillRect(QRectF(7.5, 3, 3, 12), QColor(0, 130, 0));
            break;
        case Glifo::Modifica:
            // A flat cap ends the stroke exactly at its endpoints, so the thin black segment from
            // (3, 15) continues it without overlap.
            p.setPen(QPen(QColor(120, 80, 0), 3, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(5, 13), QPointF(14, 4));
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(QPointF(3, 15), QPointF(5, 13));
            break;
        case Glifo::Incolla:
            p.setPen(QPen(QColor(90, 60, 20), 1.2));
            p.setBrush(QColor(230, 200, 140));
            p.drawRect(QRectF(3.5, 3.5, 11, 13));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(6, 2, 6, 3));
            p.setPen(QPen(Qt::gray, 1));
            // Three ruled lines, at heights 8, 11 and 14.
            for (int y = 8; y <= 14; y += 3) p.drawLine(QPointF(6, y), QPointF(12, y));
            break;
        case Glifo::Calcola: {
            // A tick.
            QPainterPath t;
            t.moveTo(2.5, 9.5);
            t.lineTo(7, 14);
            t.lineTo(15.5, 4);
            p.setPen(QPen(QColor(0, 130, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(t);
            break;
        }
        case Glifo::Stampa:
            // A printer with its sheet.
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(5.5, 1.5, 7, 6));
            p.setBrush(QColor(150, 150, 160));
            p.drawRoundedRect(QRectF(1.5, 6.5, 15, 7), 1.5, 1.5);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(5.5, 11.5, 7, 5));
            p.setPen(QPen(Qt::gray, 1));
            p.drawLine(QPointF(7, 13.5), QPointF(11, 13.5));
            break;
        case Glifo::Informazioni:
            // No pen, so the disc and the white shapes on it have no outline.
            p.setPen(Qt::NoPen);
            p.setBrush(blu);
            p.drawEllipse(QRectF(1, 1, 16, 16));
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(7.8, 3.5, 2.4, 2.4));
            p.drawRect(QRectF(7.9, 7.2, 2.2, 7.3));
            break;
        case Glifo::Aggiorna: {
            // Two arrows in a circle.
            const QColor verde(0, 120, 40);
            p.setPen(QPen(verde, 2.2, Qt::SolidLine, Qt::FlatCap));
            p.setBrush(Qt::NoBrush);
            // Angles are in sixteenths of a degree. The arcs run from 30° to 180° and from 210° to
            // 360°, leaving gaps at 0–30° and 180–210° where the arrowheads are filled.
            p.drawArc(QRectF(3, 3, 12, 12), 30 * 16, 150 * 16);
            p.drawArc(QRectF(3, 3, 12, 12), 210 * 16, 150 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(verde);
            QPainterPath a;
            a.moveTo(14.8, 2.5);
            a.lineTo(15.5, 8.5);
            a.lineTo(10, 6.5);
            a.closeSubpath();
            QPainterPath b;
            b.moveTo(3.2, 15.5);
            b.lineTo(2.5, 9.5);
            b.lineTo(8, 11.5);
            b.closeSubpath();
            p.drawPath(a);
            p.drawPath(b);
            break;
        }
    }
    // Painting on the pixmap is finished before the pixmap is handed to the icon.
    p.end();
    return QIcon(pm);
}

}  // namespace plat
