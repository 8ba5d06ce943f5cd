/*
 * Paints the blank slip picture that the preview's marks are drawn over: a 300 × 612 image at a
 * fixed 3 px/mm. Each box is centred with the same slip-unit constants and origin that
 * DisegnoScheda uses for the preview, so a mark lands inside its box. Titles, row labels and
 * captions are plain text added around those boxes.
 */
#include "scheda_vuota.h"

#include <QFont>
#include <QPainter>

#include "importi.h"
#include "scheda.h"

namespace schede {

namespace {

constexpr double kPx = 3;  // pixels per mm

// This is unrounded, unlike the preview marks, whose origin is rounded first. For example, number
// 1's box centres at (26.05, 79.11) while its mark falls at (26, 80), within a pixel.
QPointF centro(double X, double Y) {
    return {(kOrigineAnteprimaX + kUnitaX * X) * kPx, (kOrigineAnteprimaY + kUnitaY * Y) * kPx};
}

// A box of the slip around the point where its mark falls, with a caption inside or beside it.
void casella(QPainter& p, double X, double Y, const QString& text = {}, double w = 13,
             double h = 9) {
    QPointF c = centro(X, Y);
    // The rectangle is w × h pixels, centred on the mark's point.
    QRectF r(c.x() - w / 2, c.y() - h / 2, w, h);
    p.drawRect(r);
    if (!text.isEmpty()) p.drawText(r, Qt::AlignCenter, text);
}

void riga(QPainter& p, double Y, const QString& label) {
    QPointF c = centro(0, Y);
    // A label 60 pixels wide at the picture's left edge, vertically centred on row Y.
    p.drawText(QRectF(2, c.y() - 5, 60, 10), Qt::AlignLeft | Qt::AlignVCenter, label);
}

}  // namespace

QImage schedaVuota() {
    QImage img(300, 612, QImage::Format_RGB32);
    img.fill(QColor(255, 250, 250));
    QPainter p(&img);
    const QColor rosso(200, 40, 60);
    p.setPen(rosso);
    QFont title;
    title.setPixelSize(28);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRectF(0, 8, 300, 40), Qt::AlignCenter, QStringLiteral("LOTTO"));
    QFont small;
    small.setPixelSize(7);
    p.setFont(small);
    p.drawText(QRectF(0, 48, 300, 14), Qt::AlignCenter, QStringLiteral("schedina di gioco"));

    for (int n = 1; n <= 90; ++n) {
        PuntoScheda b = casellaNumero(n);
        casella(p, b.X, b.Y, QString::number(n), 15, 11);
    }
    const char* ruote[kTutte + 1] = {"",   "BA", "CA", "FI", "GE", "MI", "NA",
                                     "PA", "RO", "TO", "VE", "NZ", "TT"};
    for (int w = 1; w <= kTutte; ++w) {
        casella(p, kRuotaX, kRuotaY[w]);
        QPointF c = centro(kRuotaX, kRuotaY[w]);
        // The wheel label's right edge is 8 pixels left of the box centre, just outside the
        // 13-pixel box.
        p.drawText(QRectF(c.x() - 24, c.y() - 5, 16, 10), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromLatin1(ruote[w]));
    }
    // Captions are in the same order as kCasellaImportoX, so caption k sits on the box that index
    // k of an amount marks.
    const char* valori[kCaselle] = {"200", "100", "50",  "20",  "10",  "5",  "3",
                                    "2",   "1",   ",50", ",20", ",10", ",05"};
    struct {
        double Y;
        const char* label;
    } righe[] = {{kRigaEstratto, "ESTRATTO"}, {kRigaAmbo, "AMBO"},
                 {kRigaTerno, "TERNO"},       {kRigaQuaterna, "QUATERNA"},
                 {kRigaCinquina, "CINQUINA"}, {kRigaEstrattoDeterminato, "ESTR. DET."},
                 {kRigaAmbetto, "AMBETTO"}};
    for (const auto& r : righe) {
        riga(p, r.Y, QString::fromLatin1(r.label));
        for (int k = 0; k < kCaselle; ++k)
            if (kCasellaImportoX[k] > 2) casella(p, kCasellaImportoX[k], r.Y, valori[k], 14, 8);
    }
    riga(p, kRigaPosizioni, QStringLiteral("POSIZIONE"));
    for (int k = 1; k <= 5; ++k)
        casella(p, kPosizioneX[k], kRigaPosizioni, QString::number(k) + QChar(0xAA), 14, 8);
    riga(p, kRigaAbbonamento, QStringLiteral("ABBONAM."));
    riga(p, kRigaMultiple, QStringLiteral("MULTIPLE"));
    riga(p, kRigaPuntata10, QStringLiteral("10eLOTTO"));
    // The Abbonamento, Multiple and 10eLotto stake rows share the six kOpzioneX columns, each
    // captioned with its own table's value.
    for (int k = 0; k < 6; ++k) {
        casella(p, kOpzioneX[k], kRigaAbbonamento, QString::number(kAbbonamenti[k]), 14, 8);
        casella(p, kOpzioneX[k], kRigaMultiple, QString::number(kMultiple[k]), 14, 8);
        casella(p, kOpzioneX[k], kRigaPuntata10, QString::number(kPuntate10[k]), 14, 8);
    }
    riga(p, kRigaTipo10, QStringLiteral("ESTRAZIONE"));
    casella(p, kTipo10X5Minuti, kRigaTipo10, QStringLiteral("5'"), 14, 8);
    casella(p, kTipo10XLotto, kRigaTipo10, QStringLiteral("L"), 14, 8);
    casella(p, kTipo10XImmediata, kRigaTipo10, QStringLiteral("I"), 14, 8);
    return img;
}

}  // namespace schede
