/*
 * Reads each value of a downloaded table through the table's own accessors and checks it against
 * the target's Limiti. When a value does not fit, it throws DatoNonValido naming the row and the
 * field. numero and concorso read through intero, and rifiuta builds every refusal.
 */
#include "valori.h"

#include "text.h"

namespace upd {

void Valori::rifiuta(int row, int field, const std::string& what) const {
    // Rows are counted from one in the text, so row 0 shows as "Riga 1".
    throw DatoNonValido("Riga " + std::to_string(row + 1) + " della tabella " + tabella_ +
                        ", campo " + t_.fieldName(field) + ": " + what);
}

void Valori::controllaRighe() const {
    // maxRighe 0 sets no limit; otherwise the message names the first row that does not fit, e.g.
    // 12000 gives "Riga 12001".
    if (limiti_.maxRighe > 0 && t_.rowCount() > limiti_.maxRighe)
        throw DatoNonValido("Riga " + std::to_string(limiti_.maxRighe + 1) + " della tabella " +
                            tabella_ + ": la tabella ha " + std::to_string(t_.rowCount()) +
                            " righe, ma l'archivio " + limiti_.formato +
                            " ne contiene al massimo " + std::to_string(limiti_.maxRighe));
}

int32_t Valori::intero(int row, int field) const {
    if (auto n = t_.plainInteger(row, field)) return *n;
    std::string v = t_.text(row, field);
    // Text that still holds a point is refused only when the field declares decimals.
    if (t_.decimals(field) > 0 && v.find('.') != std::string::npos)
        rifiuta(row, field, "il valore " + v + " non è un numero intero");
    // With vuotoZero_, asInteger reads the field (an empty one as 0); otherwise the text is parsed
    // with strToInt.
    return vuotoZero_ ? t_.asInteger(row, field) : plat::strToInt(v);
}

int32_t Valori::numero(int row, int field) const {
    int32_t n = intero(row, field);
    if (n < 0 || n > kNumeroMassimo)
        rifiuta(row, field, "il numero " + std::to_string(n) + " non è compreso tra 0 e 90");
    return n;
}

int32_t Valori::concorso(int row, int field) const {
    int32_t n = intero(row, field);
    if (n < 0 || n > limiti_.maxConcorso)
        rifiuta(row, field,
                "il numero di concorso " + std::to_string(n) + " non entra " +
                    (limiti_.campoConcorso.empty() ? "nell'archivio " + std::string(limiti_.formato)
                                                   : limiti_.campoConcorso) +
                    " (da 0 a " + std::to_string(limiti_.maxConcorso) + ")");
    return n;
}

plat::Date Valori::data(int row, int field) const {
    auto plain = t_.plainDate(row, field);
    // Parses the field's text when the table gives no plain date.
    plat::Date d = plain ? *plain : plat::strToDate(t_.text(row, field));
    int y = static_cast<int>(d.year());
    if (y < limiti_.minAnno || y > limiti_.maxAnno)
        rifiuta(row, field,
                "l'anno " + std::to_string(y) + " non entra nell'archivio " + limiti_.formato +
                    " (dal " + std::to_string(limiti_.minAnno) + " al " +
                    std::to_string(limiti_.maxAnno) + ")");
    return d;
}

}  // namespace upd
