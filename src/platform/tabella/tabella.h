#pragma once
// A small embedded table of our own: fixed fields (dates, 16-bit whole numbers and one
// auto-increment number), indexes over them, rows held in memory, saved whole as two files (the
// rows and the indexes), both encrypted with a key derived from the table's password. The file
// format is described in the README.
#include <cstdint>
#include <string>
#include <vector>

namespace tab {

enum class Tipo : uint8_t { Data = 1, Intero16 = 2, Autoincremento = 3 };

struct Campo {
    std::string nome;
    Tipo tipo;
};

struct Indice {
    std::string nome;  // empty for the primary index
    std::vector<std::string> campi;
    bool primario = false;
    bool unico = false;
    bool senzaMaiuscole = false;  // kept as given; the fields hold no text
};

struct Struttura {
    std::string nome;
    std::vector<Campo> campi;
    std::vector<Indice> indici;
    uint8_t versioneMaggiore = 1, versioneMinore = 0;
};

class Tabella {
  public:
    // An empty table; a structure that is not sound (no field, two fields of one name, an
    // index over a field that does not exist) throws.
    explicit Tabella(Struttura s);

    // The password the table is encrypted with when it is saved; it may not be empty.
    void cifra(const std::string& password);

    // Reads a table saved by salva; a wrong password or damaged files throw.
    static Tabella apri(const std::string& dat, const std::string& idx,
                        const std::string& password);

    // Appends a row: one value for each field that is not auto-increment, in field order (a date
    // as days from 1 January 1970). Returns the number the auto-increment field got. A value that
    // its field cannot hold, or a key that a unique index already has, throws and adds nothing.
    int32_t aggiungi(const std::vector<int32_t>& valori);

    int righe() const { return righe_; }
    int32_t valore(int riga, int campo) const;
    // The rows in the order of an index (by its name; "" the primary one).
    std::vector<int> ordine(const std::string& indice) const;
    const Struttura& struttura() const { return s_; }

    struct File {
        std::string dat, idx;
    };
    File salva() const;

  private:
    std::vector<int> campiIndice(const Indice& i) const;
    std::vector<int> ordina(const Indice& i) const;
    void controllaUnici(int riga) const;

    Struttura s_;
    std::string password_;
    std::vector<int32_t> valori_;  // row after row
    int righe_ = 0;
    int32_t prossimoId_ = 1;
};

}  // namespace tab
