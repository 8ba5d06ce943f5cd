/*
 * Holds the one table of commands: each row is one menu item or toolbar button. It also holds the
 * table that maps each window to its class name and source file. TForm1 walks comandi() to build
 * its menus and toolbars. It stores each QAction or QToolButton it creates through the row's
 * member pointer, and every click runs that same row. The row order in kComandi is the on-screen
 * order, so moving a row moves its control. finestre() and info() give a window's entry from its
 * enum value.
 */
#include "comandi.h"

#include "main_window.h"

namespace shell {

namespace {

using F = Finestra;
using A = Apertura;
using P = Posto;
using T = metodi::Tecnica;
// nessuna is the empty technique for rows that pass no technique code. For example, the "Super
// previsione" item and the "Super Previsione" button both open Finestra::Tecnica modally with
// Tecnica::Ciclo1. The button's row also hides the slip panel first, and the menu row does not.
constexpr std::nullopt_t nessuna = std::nullopt;

// clang-format off
const Comando kComandi[] = {
    // posto, caption, item, button, window, how, technique, hides the panel, separator after, command
    {P::File, "&Archivio", &TForm1::mnuArchivio, nullptr, F::Archivio, A::Modale, nessuna, false, false, nullptr},
    {P::File, "&Stampa", &TForm1::mnuStampa, nullptr, F::PannelloSchedina, A::Apri, nessuna, false, true, nullptr},
    {P::File, "Impostazioni", &TForm1::mnuImpostazioni, nullptr, F::Impostazioni, A::Accanto, nessuna, false, true, nullptr},
    {P::File, "&Esci", &TForm1::mnuEsci, nullptr, F::Nessuna, A::Comando, nessuna, false, false, &TForm1::mnuEsciClick},

    {P::Metodi, "Super previsione", &TForm1::mnuSuperPrevisione, nullptr, F::Tecnica, A::Modale, T::Ciclo1, false, false, nullptr},
    {P::Metodi, "La super lunghetta", &TForm1::mnuSuperLunghetta, nullptr, F::Tecnica, A::Modale, T::CicloA, false, false, nullptr},
    {P::Metodi, "Super sistema lotto", &TForm1::mnuSuperSistema, nullptr, F::Tecnica, A::Modale, T::CicloB, false, false, nullptr},
    {P::Metodi, "Ambi secchi", &TForm1::mnuAmbiSecchi, nullptr, F::Tecnica, A::Modale, T::CicloC, false, false, nullptr},
    {P::Metodi, "Terni secchi", &TForm1::mnuTerniSecchi, nullptr, F::Tecnica, A::Modale, T::CicloD, false, false, nullptr},
    {P::Metodi, "Serie rotanti", &TForm1::mnuSerieRotanti, nullptr, F::SerieRotanti, A::Modale, nessuna, false, false, nullptr},
    {P::Metodi, "Sistemistica", &TForm1::mnuSistemistica, nullptr, F::Sistemistica, A::Modale, nessuna, false, true, nullptr},

    {P::Tecniche, "Decine", &TForm1::mnuDecine, nullptr, F::Decine, A::Modale, nessuna, false, false, nullptr},
    {P::Tecniche, "Distanze", &TForm1::mnuDistanze, nullptr, F::Distanze, A::Modale, nessuna, false, false, nullptr},
    {P::Tecniche, "Numeri Spia", &TForm1::mnuNumeriSpia, nullptr, F::NumeriSpia, A::Modale, nessuna, false, false, nullptr},
    {P::Tecniche, "Differenze", &TForm1::mnuDifferenze, nullptr, F::Differenze, A::Modale, nessuna, false, false, nullptr},
    {P::Tecniche, "Ambata e terno", &TForm1::mnuAmbataTerno, nullptr, F::AmbataTerno, A::Modale, nessuna, false, false, nullptr},
    {P::Tecniche, "Differenze consecutive", &TForm1::mnuDiffConsecutive, nullptr, F::DiffConsecutive, A::Modale, nessuna, false, false, nullptr},
    {P::Tecniche, "18 cinquine", &TForm1::mnu18Cinquine, nullptr, F::Cinquine18, A::Modale, nessuna, false, false, nullptr},

    {P::Help, "Aiuto", &TForm1::mnuAiuto, nullptr, F::Nessuna, A::Comando, nessuna, false, true, &TForm1::mnuAiutoClick},
    {P::Help, "Home", &TForm1::mnuHome, nullptr, F::Nessuna, A::Comando, nessuna, false, false, &TForm1::mnuHomeClick},
    {P::Help, "E-mail", &TForm1::mnuEmail, nullptr, F::Nessuna, A::Comando, nessuna, false, false, &TForm1::mnuEmailClick},

    {P::ToolBar1, "Numeri Spia", nullptr, &TForm1::btnNumeriSpia, F::NumeriSpia, A::Modale, nessuna, true, false, nullptr},
    {P::ToolBar1, "La Super Lunghetta", nullptr, &TForm1::btnSuperLunghetta, F::Tecnica, A::Modale, T::CicloA, true, false, nullptr},
    {P::ToolBar1, "Ambata e Terno", nullptr, &TForm1::btnAmbataTerno, F::AmbataTerno, A::Modale, nessuna, true, false, nullptr},
    {P::ToolBar1, "Super Sistema Lotto", nullptr, &TForm1::btnSuperSistema, F::Tecnica, A::Modale, T::CicloB, true, false, nullptr},
    {P::ToolBar1, "Ambi Secchi", nullptr, &TForm1::btnAmbiSecchi, F::Tecnica, A::Modale, T::CicloC, true, false, nullptr},
    {P::ToolBar1, "Totali per Decine", nullptr, &TForm1::btnTotaliDecine, F::Decine, A::Modale, nessuna, true, false, nullptr},
    {P::ToolBar1, "Differenze", nullptr, &TForm1::btnDifferenze, F::Differenze, A::Modale, nessuna, true, false, nullptr},
    {P::ToolBar1, "Serie Rotanti", nullptr, &TForm1::btnSerieRotanti, F::SerieRotanti, A::Modale, nessuna, true, false, nullptr},
    {P::ToolBar1, "18 cinquine", nullptr, &TForm1::btn18Cinquine, F::Cinquine18, A::Modale, nessuna, true, false, nullptr},

    {P::ToolBar3, "Distanze", nullptr, &TForm1::btnDistanze, F::Distanze, A::Modale, nessuna, true, false, nullptr},
    {P::ToolBar3, "Archivio", nullptr, &TForm1::btnArchivio, F::Archivio, A::Accanto, nessuna, true, false, nullptr},
    {P::ToolBar3, "Stampa", nullptr, &TForm1::btnStampa, F::GestoreStampa, A::Apri, nessuna, false, false, nullptr},
    {P::ToolBar3, "Differenze Consecutive", nullptr, &TForm1::btnDiffConsecutive, F::DiffConsecutive, A::Modale, nessuna, false, false, nullptr},
    {P::ToolBar3, "Sistemistica", nullptr, &TForm1::btnSistemistica, F::Sistemistica, A::Modale, nessuna, false, false, nullptr},
    {P::ToolBar3, "Home", nullptr, &TForm1::btnHome, F::Nessuna, A::Comando, nessuna, false, false, &TForm1::mnuHomeClick},
    {P::ToolBar3, "Help", nullptr, &TForm1::btnHelp, F::Nessuna, A::Comando, nessuna, false, false, &TForm1::mnuAiutoClick},
    {P::ToolBar3, "Super Previsione", nullptr, &TForm1::btnSuperPrevisione, F::Tecnica, A::Modale, T::Ciclo1, true, false, nullptr},
    {P::ToolBar3, "Terni Secchi", nullptr, &TForm1::btnTerniSecchi, F::Tecnica, A::Modale, T::CicloD, true, false, nullptr},
};

// There is one entry per window. Finestra::Nessuna is the only enum value with no entry here. Four
// entries point to the same patterns/schemi_window.cpp source, one for each pattern technique.
const FinestraInfo kFinestre[] = {
    {F::Archivio, "TForm13", "archive/archive_window.cpp"},
    {F::Impostazioni, "TForm40", "archive/settings_window.cpp"},
    {F::Tecnica, "TForm2", "methods/technique_window.cpp"},
    {F::SerieRotanti, "TForm6", "series/series_window.cpp"},
    {F::Sistemistica, "TForm11", "systems/sistemi_window.cpp"},
    {F::Decine, "TForm3", "decades/decine_window.cpp"},
    {F::Distanze, "TForm4", "decades/distanze_window.cpp"},
    {F::NumeriSpia, "TForm12", "spy/spia_window.cpp"},
    {F::Differenze, "TForm7", "patterns/schemi_window.cpp"},
    {F::AmbataTerno, "TForm8", "patterns/schemi_window.cpp"},
    {F::DiffConsecutive, "TForm9", "patterns/schemi_window.cpp"},
    {F::Cinquine18, "TForm10", "patterns/schemi_window.cpp"},
    {F::PannelloSchedina, "Panel75", "slips/pannello_window.cpp"},
    {F::GestoreStampa, "TfrmStampaSchede", "slips/stampa_schede_window.cpp"},
};
// clang-format on

}  // namespace

// The span covers the static array, so its rows stay valid for the whole run. TForm1's click
// handlers rely on this, since they capture rows by reference.
std::span<const Comando> comandi() {
    return kComandi;
}

// This is the same kind of span over kFinestre, and it is valid for the run.
std::span<const FinestraInfo> finestre() {
    return kFinestre;
}

// This is a linear search by enum value. When no entry matches (only Finestra::Nessuna), it falls
// back to kFinestre[0], the Archivio entry. To tell a miss from a real Archivio lookup, a caller
// must compare the returned finestra field.
const FinestraInfo& info(Finestra f) {
    for (const FinestraInfo& i : kFinestre)
        if (i.finestra == f) return i;
    return kFinestre[0];
}

}  // namespace shell
