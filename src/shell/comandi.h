#pragma once
// What each menu item and toolbar button of the main window does, in one table: where it sits,
// its caption, the window it opens and how. A caption found on screen leads to its row here, and
// the row's window to the file that builds it (`finestre()`).
#include <optional>
#include <span>
#include <string_view>

#include "tecnica.h"

class TForm1;
class QAction;
class QToolButton;

namespace shell {

// The windows and commands the main window reaches.
enum class Finestra {
    Archivio,          // TForm13
    Impostazioni,      // TForm40
    Tecnica,           // TForm2, after the technique code is handed over
    SerieRotanti,      // TForm6
    Sistemistica,      // TForm11
    Decine,            // TForm3
    Distanze,          // TForm4
    NumeriSpia,        // TForm12
    Differenze,        // TForm7
    AmbataTerno,       // TForm8
    DiffConsecutive,   // TForm9
    Cinquine18,        // TForm10
    PannelloSchedina,  // the slip panel of the main window
    GestoreStampa,     // a new play-slip print manager each time
    Nessuna,           // a command of the main window itself
};

// How a command reaches its window.
enum class Apertura {
    Modale,   // shown modally; brought to the front when already open beside
    Accanto,  // shown without blocking the main window
    Apri,     // the window's own opening command (slip panel, print manager)
    Comando,  // no window: a command of the main window itself (help, addresses, exit)
};

enum class Posto { File, Metodi, Tecniche, Help, ToolBar1, ToolBar3 };

struct Comando {
    Posto posto;
    const char* caption;
    // The main window's field that holds the item or button.
    QAction* TForm1::*voce;
    QToolButton* TForm1::*bottone;
    Finestra finestra;
    Apertura apertura;
    std::optional<metodi::Tecnica> tecnica;  // the technique handed to TForm2
    bool nascondePannello;                   // hides the slip panel first
    bool separatoreDopo;                     // a menu separator follows the item
    void (TForm1::*azione)();                // for Apertura::Comando
};

// Every item and button in the order they appear: menus left to right, top to bottom, then the
// toolbars left to right.
std::span<const Comando> comandi();

struct FinestraInfo {
    Finestra finestra;
    const char* classe;
    const char* sorgente;  // the window's file under src/; nullptr while it is not built, and
                           // its items and buttons stay disabled
};
std::span<const FinestraInfo> finestre();
const FinestraInfo& info(Finestra f);

}  // namespace shell
