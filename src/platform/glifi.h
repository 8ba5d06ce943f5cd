#pragma once
// The small pictures of the programs' buttons, drawn rather than loaded or looked up in the
// style, so that a window needs no image files and costs next to nothing to create.
#include <QIcon>

namespace plat {

enum class Glifo {
    Primo,
    Precedente,
    Seguente,
    Ultimo,
    Cancella,
    Aggiungi,
    Modifica,
    Incolla,
    Calcola,
    Stampa,
    Informazioni,
    Aggiorna,
};

// The picture at `size` pixels (drawn on an 18-pixel grid and scaled).
QIcon glifo(Glifo g, int size = 18);

}  // namespace plat
