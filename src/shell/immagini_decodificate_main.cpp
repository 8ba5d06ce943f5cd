// Decodes a picture of the shell at build time with Qt's own reader, so that merolan's start-up
// copies its pixels instead of decoding two JPEGs and eighteen PNGs (and loading the JPEG
// reader):
//   immagini_decodificate PICTURE OUTPUT
// OUTPUT holds the header of immagini_decodificate.h, the colour space, then the pixels exactly
// as QImageReader gives them, row after row.
#include <QColorSpace>
#include <QCoreApplication>
#include <QImageReader>
#include <QSaveFile>
#include <cstdio>

#include "immagini_decodificate.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: %s IMMAGINE USCITA\n", argv[0]);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const QImage img = reader.read();
    if (img.isNull()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    // A picture with a colour table would need the table too: none of the shell's has one.
    if (img.colorCount() > 0) {
        std::fprintf(stderr, "%s: immagine a colori indicizzati\n", argv[1]);
        return 1;
    }
    shell::IntestazionePixel h{
        {'Q', 'Z', 'P', 'X'},
        static_cast<uint32_t>(img.width()),
        static_cast<uint32_t>(img.height()),
        static_cast<uint32_t>(img.bytesPerLine()),
        static_cast<uint32_t>(img.format()),
        0,
    };
    const QByteArray icc =
        img.colorSpace().isValid() ? img.colorSpace().iccProfile() : QByteArray();
    h.icc = static_cast<uint32_t>(icc.size());
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(&h), sizeof h) != qint64(sizeof h) ||
        out.write(icc) != icc.size() ||
        out.write(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()) !=
            img.sizeInBytes() ||
        !out.commit()) {
        std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
