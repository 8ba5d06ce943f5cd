/*
 * Turns the picture resources written by the build-time decoder back into QImages, and hands them
 * out as pixmaps, toolbar icons and the shell font. immagineDecodificata checks the 24-byte
 * IntestazionePixel header and builds an image with the recorded size and format. It then attaches
 * the optional ICC profile and copies all the pixel bytes in one block. immagine and iconaBottone
 * wrap it; iconaBottone first maps a button caption to its resource name through kBottoni. Every
 * failed check gives a null image, which shows as a missing picture.
 */
#include "immagini.h"

#include <QColorSpace>
#include <QResource>
#include <cstring>
#include <utility>

#include "fonts.h"
#include "immagini_decodificate.h"

namespace shell {

namespace {

// The toolbar buttons' pictures, drawn by immagini/crea_immagini.sh.
constexpr std::pair<std::string_view, const char*> kBottoni[] = {
    {"Numeri Spia", "spia"},
    {"La Super Lunghetta", "lunghetta"},
    {"Ambata e Terno", "ambata_terno"},
    {"Super Sistema Lotto", "super_sistema"},
    {"Ambi Secchi", "ambi_secchi"},
    {"Totali per Decine", "decine"},
    {"Differenze", "differenze"},
    {"Serie Rotanti", "serie_rotanti"},
    {"18 cinquine", "cinquine"},
    {"Distanze", "distanze"},
    {"Archivio", "archivio"},
    {"Stampa", "stampa"},
    {"Differenze Consecutive", "diff_consecutive"},
    {"Sistemistica", "sistemistica"},
    {"Home", "home"},
    {"Help", "help"},
    {"Super Previsione", "super_previsione"},
    {"Terni Secchi", "terni_secchi"},
};

}  // namespace

QImage immagineDecodificata(const QString& resource) {
    // Stored uncompressed: the data are read in place.
    const QByteArray dati = QResource(resource).uncompressedData();
    IntestazionePixel h;
    // A resource shorter than the header, including one that does not exist, gives a null image.
    if (dati.size() < qsizetype(sizeof h)) return {};
    std::memcpy(&h, dati.constData(), sizeof h);
    // Capping each side at 10000 keeps the QImage allocation bounded before the size checks below.
    if (std::memcmp(h.marca, "QZPX", 4) != 0 || h.formato == QImage::Format_Invalid ||
        h.formato >= QImage::NImageFormats || h.larghezza > 10000 || h.altezza > 10000)
        return {};
    QImage img(static_cast<int>(h.larghezza), static_cast<int>(h.altezza),
               static_cast<QImage::Format>(h.formato));
    const qsizetype pixel = qsizetype(sizeof h) + qsizetype(h.icc);
    // The stored row stride must equal the one this Qt computes for the same width and format. The
    // bytes left after the header and profile must equal sizeInBytes exactly, so the block copy
    // neither overruns nor leaves rows unwritten. The profile is capped at 1 MiB.
    if (img.isNull() || img.bytesPerLine() != static_cast<qsizetype>(h.bytesPerLine) ||
        h.icc > 1u << 20 || dati.size() - pixel != img.sizeInBytes())
        return {};
    if (h.icc > 0)
        img.setColorSpace(QColorSpace::fromIccProfile(dati.mid(sizeof h, qsizetype(h.icc))));
    std::memcpy(img.bits(), dati.constData() + pixel, static_cast<std::size_t>(img.sizeInBytes()));
    return img;
}

QIcon iconaBottone(std::string_view caption) {
    // Captions must equal the toolbar captions of the command table exactly, case included. An
    // unmatched caption gets an empty icon.
    for (const auto& [testo, nome] : kBottoni)
        if (testo == caption)
            return QIcon(QPixmap::fromImage(immagineDecodificata(
                QStringLiteral(":/immagini/bottoni/%1.png.pixel").arg(QLatin1String(nome)))));
    return {};
}

QPixmap immagine(const char* resource) {
    return QPixmap::fromImage(immagineDecodificata(QString::fromLatin1(resource)));
}

QFont carattere() {
    return plat::fontFinestre(9);
}

}  // namespace shell
