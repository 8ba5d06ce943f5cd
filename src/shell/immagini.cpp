#include "immagini.h"

#include <QImageReader>

#include "fonts.h"

// The pictures live in a static library: make sure the linker keeps them.
static void caricaRisorse() {
    Q_INIT_RESOURCE(immagini);
}

namespace shell {

QPixmap immagine(const char* resource) {
    static const bool caricate = (caricaRisorse(), true);
    (void)caricate;
    QImageReader reader(QString::fromLatin1(resource), "jpeg");
    return QPixmap::fromImage(reader.read());
}

QFont carattere() {
    return plat::fontFinestre(9);
}

}  // namespace shell
