#include "immagini.h"

#include <QImageReader>
#include <utility>

#include "fonts.h"

// The pictures live in a static library: make sure the linker keeps them.
static void caricaRisorse() {
    Q_INIT_RESOURCE(immagini);
}

namespace shell {

namespace {

void risorse() {
    static const bool caricate = (caricaRisorse(), true);
    (void)caricate;
}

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

QIcon iconaBottone(std::string_view caption) {
    risorse();
    for (const auto& [testo, nome] : kBottoni)
        if (testo == caption)
            return QIcon(QStringLiteral(":/immagini/bottoni/%1.png").arg(QLatin1String(nome)));
    return {};
}

QPixmap immagine(const char* resource) {
    risorse();
    QImageReader reader(QString::fromLatin1(resource), "jpeg");
    return QPixmap::fromImage(reader.read());
}

QFont carattere() {
    return plat::fontFinestre(9);
}

}  // namespace shell
