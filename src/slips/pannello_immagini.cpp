/*
 * Paints the two panel pictures with QPainter on images of kImmaginePannello size. The slip
 * picture has framed, captioned areas where the panel's grids lie, wheel and bet labels beside
 * them, and two lines of instructions. The calibration picture is a scaled printer page showing
 * the test marks of a reference calibration, with labels and help text. That reference calibration
 * is built once by riferimento and shared with marcatoriTaratura, and every page point goes
 * through aSchermo, so the guide markers start on the marks the picture shows.
 */
#include "pannello_immagini.h"

#include <QFont>
#include <QPainter>

#include "pannello_scheda.h"

namespace schede {

namespace {

const QColor kRosso(200, 40, 60);
const QColor kCarta(255, 248, 246);

// Sets a new font on each call and draws the text left-aligned and vertically centred in r.
void titolo(QPainter& p, const QRect& r, const QString& text, int pixels, bool bold = true) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    p.setFont(f);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
}

// A frame with its caption above it, around an area where a grid of the panel lies.
void riquadro(QPainter& p, const QRect& r, const QString& caption) {
    p.setPen(QPen(kRosso, 2));
    p.setBrush(Qt::NoBrush);
    // The frame is drawn 4 pixels outside the area, so it rings the grid placed on r instead of
    // lying under its cells.
    p.drawRoundedRect(r.adjusted(-4, -4, 4, 4), 4, 4);
    p.setPen(kRosso);
    // The caption goes in a 16-pixel band whose top is 22 pixels above the area, 40 pixels wider
    // than the area.
    titolo(p, QRect(r.left(), r.top() - 22, r.width() + 40, 16), caption, 11);
}

// The page of the calibration picture: the printable area of an A4 sheet at 600 dpi, with the
// marks where the defaults put them.
constexpr int kLarghezzaPagina = 4760, kAltezzaPagina = 6776;
// 4760 × 0.064 gives a 304-pixel-wide page and 6776 × 0.064 a 433-pixel-tall one; placed 14 pixels
// down, it fits inside the 464-pixel image.
constexpr double kScala = 0.064;
constexpr QPoint kPagina{12, 14};

const CalibrazionePannello& riferimento() {
    // The static lambda runs once, on the first call. Only the resolution and the printable size
    // are set; every other capability keeps its default.
    static const CalibrazionePannello c = [] {
        CapacitaStampante a4;
        a4.resX = a4.resY = 600;
        a4.horzRes = kLarghezzaPagina;
        a4.vertRes = kAltezzaPagina;
        return taraturaPredefinita(a4);
    }();
    return c;
}

QPoint aSchermo(PuntoPixel p) {
    // Each page point is moved by half of NumGDim, then scaled and moved to the page's corner: x =
    // 1000 maps to 12 + int((1000 + r) × 0.064).
    const int r = riferimento().NumGDim / 2;
    return {kPagina.x() + static_cast<int>((p.x + r) * kScala),
            kPagina.y() + static_cast<int>((p.y + r) * kScala)};
}

}  // namespace

QImage immagineSchedina() {
    QImage img(kImmaginePannello, QImage::Format_RGB32);
    img.fill(kCarta);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(kRosso);
    // At the top right, clear of the caption over the wheels.
    titolo(p, QRect(444, 4, 92, 32), QStringLiteral("LOTTO"), 26);
    titolo(p, QRect(14, 4, 300, 16), QStringLiteral("schedina di gioco"), 10, false);
    riquadro(p, kGrigliaNumeri, QStringLiteral("NUMERI"));
    riquadro(p, kGrigliaRuote, QStringLiteral("RUOTE"));
    riquadro(p, kGrigliaImporti, QStringLiteral("IMPORTI PER TIPO DI GIOCATA"));
    riquadro(p, kGrigliaSistemi, QStringLiteral("SISTEMI"));
    riquadro(p, kGrigliaMultipli, QStringLiteral("MULTIPLE"));
    // The wheels beside their column, the bets beside the amount rows.
    const char* ruote[12] = {"BA", "CA", "FI", "GE", "MI", "NA",
                             "PA", "RO", "TO", "VE", "TT", "NZ"};
    // One label per 18 pixels, just right of the wheel area, which is 218 pixels tall for 12 rows.
    for (int i = 0; i < 12; ++i)
        titolo(p, QRect(kGrigliaRuote.right() + 8, kGrigliaRuote.top() + i * 18, 30, 18),
               QString::fromLatin1(ruote[i]), 10);
    const char* giocate[5] = {"E", "A", "T", "Q", "C"};
    // The five bet letters sit right of the amount rows, 18 pixels apart.
    for (int k = 0; k < 5; ++k)
        titolo(p, QRect(kGrigliaImporti.right() + 8, kGrigliaImporti.top() + k * 18, 12, 18),
               QString::fromLatin1(giocate[k]), 10);
    p.setPen(QPen(kRosso, 1, Qt::DashLine));
    // A dashed rule separates the instructions from the slip.
    p.drawLine(14, 420, 526, 420);
    p.setPen(kRosso);
    titolo(p, QRect(14, 426, 512, 16),
           QStringLiteral("Scegliere i numeri, gli importi e le ruote, poi \"Stampa\"."), 10,
           false);
    titolo(p, QRect(14, 442, 512, 16),
           QStringLiteral("I segni si stampano sulla schedina inserita nella stampante."), 10,
           false);
    return img;
}

QImage immagineTaratura() {
    QImage img(kImmaginePannello, QImage::Format_RGB32);
    img.fill(QColor(250, 250, 250));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The page of the printer, turned slip and all, at the reference calibration.
    const CalibrazionePannello& rif = riferimento();
    // The same scale as aSchermo, so the marks drawn below fall inside this rectangle.
    const QRect pagina(kPagina, QSize(static_cast<int>(kLarghezzaPagina * kScala),
                                      static_cast<int>(kAltezzaPagina * kScala)));
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawRect(pagina);
    p.setBrush(QColor(255, 200, 200));
    p.setPen(QPen(kRosso, 1));
    const int r = 3;
    // Each test mark becomes a circle of radius 3 pixels, centred on its screen point.
    for (const PuntoPixel& s : segniProva(rif).segni) {
        QPoint c = aSchermo(s);
        p.drawEllipse(c, r, r);
    }
    p.setPen(kRosso);
    // The caption text starts 16 pixels right of its position on screen.
    QPoint d = aSchermo(posizioneDidascalia(rif));
    // Past the guide marker that points at its corner.
    titolo(p, QRect(d.x() + 16, d.y() - 8, 80, 12), QStringLiteral("Scheda n. 1"), 9);

    // What each group of marks is.
    p.setPen(Qt::black);
    // Each group is named by one of its marks: the label column stays right of the page, at that
    // mark's height.
    const struct {
        const char* text;
        PuntoPixel at;
    } nomi[] = {
        {"numeri", posizioneNumero(rif, 45)},
        {"ruote", posizioneRuota(rif, 4)},
        {"importi", posizioneGiocata(rif, 4, 2)},
    };
    const int lx = pagina.right() + 8;
    for (const auto& n : nomi) {
        QPoint c = aSchermo(n.at);
        titolo(p, QRect(lx, c.y() - 7, 60, 14), QStringLiteral("← ") + QString::fromLatin1(n.text),
               10);
    }
    // The help text sits in the same column as the labels, one line every 15 pixels from y = 326.
    titolo(p, QRect(lx, 300, 200, 18), QStringLiteral("Taratura della stampa"), 14);
    const char* righe[] = {"Un clic su una freccia sposta i segni",
                           "di un pixel della stampante; tenuta",
                           "premuta, la freccia accelera. I",
                           "marcatori rossi seguono a video.",
                           "",
                           "\"Stampa di prova\" stampa tutte le",
                           "caselle con i valori mostrati;",
                           "\"Registra\" li conserva."};
    int y = 326;
    for (const char* t : righe) {
        titolo(p, QRect(lx, y, 200, 14), QString::fromUtf8(t), 10, false);
        y += 15;
    }
    return img;
}

std::array<QPoint, 10> marcatoriTaratura() {
    // The ten points come from the same reference calibration as the picture. Entries 3 and 4 lie
    // 10 and 12 steps of NumODif back from NumOOrg, on the row at NumVOrg.
    const CalibrazionePannello& c = riferimento();
    const PuntoPixel at[10] = {
        posizioneNumero(c, 1),
        posizioneNumero(c, 2),
        posizioneNumero(c, 81),
        {c.NumOOrg - 10 * c.NumODif, c.NumVOrg},
        {c.NumOOrg - 12 * c.NumODif, c.NumVOrg},
        posizioneRuota(c, 0),
        posizioneTotale(c, 0),
        posizioneTutte(c),
        posizioneNazionale(c),
        posizioneDidascalia(c),
    };
    std::array<QPoint, 10> out;
    // Every marker is moved by (4, -6) from its mark's screen point.
    for (int k = 0; k < 10; ++k) out[static_cast<std::size_t>(k)] = aSchermo(at[k]) + QPoint(4, -6);
    return out;
}

}  // namespace schede
