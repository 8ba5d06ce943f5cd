#pragma once
// The main window of merolan: menu bar, two toolbars and the picture below them. Its creation
// steps apply a pending update archive, read the draw weekdays and load the draw archive.
#include <QMainWindow>
#include <functional>
#include <map>
#include <string>

#include "comandi.h"
#include "sessione.h"
#include "tecnica.h"

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QToolButton;

namespace arch {
class Archivio;
struct GiorniEstrazione;
}  // namespace arch

class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    // Settings key of the maker's addresses that the Help menu opens, and their defaults.
    static constexpr const char* kChiaveIndirizzi = "SOFTWARE\\Calvento\\Bramisto\\Indirizzi";
    static constexpr const char* kHomeDefault = "https://www.quarzana.example/";
    static constexpr const char* kContattiDefault = "https://www.quarzana.example/contatti";
    static constexpr int kLarghezza = 837;
    static constexpr int kAltezza = 608;

    TForm1(shell::Sessione& sessione, arch::Archivio& archivio, arch::GiorniEstrazione& giorni,
           QWidget* parent = nullptr);
    ~TForm1() override;

    // The creation steps, run once right after construction. An error in a step is shown in
    // the standard error box and the remaining steps are skipped.
    void FormCreate();

    // Connects a window once it exists; the items and buttons that reach it (the table of
    // comandi.h) become enabled. The technique window gets the chosen code right before it is
    // shown, through `impostaTecnica`.
    void collega(shell::Finestra f, QWidget* finestra);
    void collegaTecnica(QDialog* finestra, std::function<void(const std::string&)> impostaTecnica);
    // The same for a window that `crea` makes the first time one of its items or buttons is
    // used, and that stays for the rest of the run: a window never opened costs nothing.
    using Creazione = std::function<QWidget*()>;
    void collegaDaCreare(shell::Finestra f, Creazione crea);
    void collegaTecnicaDaCreare(Creazione crea,
                                std::function<void(const std::string&)> impostaTecnica);
    // The windows opened by a command of their own: the slip panel from File "&Stampa" (a child
    // of this window; Esc and most toolbar buttons hide it) and a new print manager from the
    // toolbar's "Stampa". The panel brings two creation steps of the main window with it.
    struct PannelloSchedina {
        QWidget* widget = nullptr;
        std::function<void()> apri;
        std::function<void()> leggiCalibrazione;
        std::function<void()> riempiGrigliaNumeri;
    };
    void collegaPannello(PannelloSchedina pannello);
    void collegaGestoreStampa(std::function<void()> nuovoGestore);
    bool collegata(shell::Finestra f) const;

    // Menu bar.
    QMenu* mnuFile;
    QMenu* mnuMetodi;
    QMenu* mnuTecniche;
    QMenu* mnuHelp;
    QAction* mnuArchivio;
    QAction* mnuStampa;
    QAction* mnuImpostazioni;
    QAction* mnuEsci;
    QAction* mnuSuperPrevisione;
    QAction* mnuSuperLunghetta;
    QAction* mnuSuperSistema;
    QAction* mnuAmbiSecchi;
    QAction* mnuTerniSecchi;
    QAction* mnuSerieRotanti;
    QAction* mnuSistemistica;
    QAction* mnuDecine;
    QAction* mnuDistanze;
    QAction* mnuNumeriSpia;
    QAction* mnuDifferenze;
    QAction* mnuAmbataTerno;
    QAction* mnuDiffConsecutive;
    QAction* mnu18Cinquine;
    QAction* mnuAiuto;
    QAction* mnuHome;
    QAction* mnuEmail;

    // Toolbars and their buttons, left to right.
    QWidget* ToolBar1;
    QToolButton* btnNumeriSpia;
    QToolButton* btnSuperLunghetta;
    QToolButton* btnAmbataTerno;
    QToolButton* btnSuperSistema;
    QToolButton* btnAmbiSecchi;
    QToolButton* btnTotaliDecine;
    QToolButton* btnDifferenze;
    QToolButton* btnSerieRotanti;
    QToolButton* btn18Cinquine;
    QWidget* ToolBar3;
    QToolButton* btnDistanze;
    QToolButton* btnArchivio;
    QToolButton* btnStampa;
    QToolButton* btnDiffConsecutive;
    QToolButton* btnSistemistica;
    QToolButton* btnHome;
    QToolButton* btnHelp;
    QToolButton* btnSuperPrevisione;
    QToolButton* btnTerniSecchi;
    QLabel* Image1;

    // Runs what the table gives for one item or button.
    void esegui(const shell::Comando& c);

    // The commands of the main window itself.
    void mnuEsciClick();
    void mnuAiutoClick();
    void mnuHomeClick();
    void mnuEmailClick();

    // The window sees every key before its controls: Esc hides the slip panel when it is shown.
    void FormKeyDown(int key);

  signals:
    void chiusa();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void creaMenu();
    void creaToolbar();
    void abilitaCollegati();
    void applicaAggiornamento();
    void nascondiPannello();
    void mostraModale(QDialog* w);
    void mostraAccanto(QWidget* w);
    // The window of f, made now when it is still to be made.
    QWidget* finestra(shell::Finestra f);

    shell::Sessione& sessione_;
    arch::Archivio& archivio_;
    arch::GiorniEstrazione& giorni_;
    struct Collegamento {
        QWidget* finestra = nullptr;
        Creazione crea;
    };
    std::map<shell::Finestra, Collegamento> finestre_;
    std::function<void(const std::string&)> impostaTecnica_;
    PannelloSchedina pannello_;
    std::function<void()> nuovoGestore_;
};
