#pragma once
// The main window of merolan: menu bar, two toolbars and the picture below them. Its creation
// steps apply a pending update archive, read the draw weekdays and load the draw archive.
#include <QMainWindow>
#include <functional>
#include <string>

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

    // The windows that the menus and toolbars show, built elsewhere and handed in once they
    // exist; abilitaCollegati() then enables every item whose window is there.
    QDialog* Form2 = nullptr;  // technique window, shown after Tecnica is set
    // Hands the chosen technique to the technique window right before it is shown.
    std::function<void(const std::string&)> impostaTecnica;
    QDialog* Form3 = nullptr;   // decade totals
    QDialog* Form4 = nullptr;   // distances
    QDialog* Form6 = nullptr;   // rotating series
    QDialog* Form7 = nullptr;   // "Differenze"
    QDialog* Form8 = nullptr;   // "Ambata e Terno"
    QDialog* Form9 = nullptr;   // "Differenze consecutive"
    QDialog* Form10 = nullptr;  // "18 Cinquine"
    QDialog* Form11 = nullptr;  // systems
    QDialog* Form12 = nullptr;  // spy numbers
    QDialog* Form13 = nullptr;  // archive window: modal from File, beside from the toolbar
    QWidget* Form40 = nullptr;  // settings, shown beside the main window
    // The slip panel, a child of this window; Esc and most toolbar buttons hide it.
    QWidget* pannelloSchedina = nullptr;
    // File "&Stampa" opens the slip panel; the toolbar's "Stampa" creates a new print manager
    // and shows it modally.
    std::function<void()> apriPannelloSchedina;
    std::function<void()> nuovoGestoreStampa;
    // Creation steps of the slip panel: reading its calibration, filling its number grid.
    std::function<void()> leggiCalibrazione;
    std::function<void()> riempiGrigliaNumeri;

    void abilitaCollegati();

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

    // Handlers.
    void mnuArchivioClick();
    void mnuStampaClick();
    void mnuImpostazioniClick();
    void mnuEsciClick();
    void mnuSuperPrevisioneClick();
    void mnuSuperLunghettaClick();
    void mnuSuperSistemaClick();
    void mnuAmbiSecchiClick();
    void mnuTerniSecchiClick();
    void mnuSerieRotantiClick();
    void mnuSistemisticaClick();
    void mnuDecineClick();
    void mnuDistanzeClick();
    void mnuNumeriSpiaClick();
    void mnuDifferenzeClick();
    void mnuAmbataTernoClick();
    void mnuDiffConsecutiveClick();
    void mnu18CinquineClick();
    void mnuAiutoClick();
    void mnuHomeClick();
    void mnuEmailClick();

    void btnNumeriSpiaClick();
    void btnSuperLunghettaClick();
    void btnAmbataTernoClick();
    void btnSuperSistemaClick();
    void btnAmbiSecchiClick();
    void btnTotaliDecineClick();
    void btnDifferenzeClick();
    void btnSerieRotantiClick();
    void btn18CinquineClick();
    void btnDistanzeClick();
    void btnArchivioClick();
    void btnStampaClick();
    void btnDiffConsecutiveClick();
    void btnSistemisticaClick();
    void btnHomeClick();
    void btnHelpClick();
    void btnSuperPrevisioneClick();
    void btnTerniSecchiClick();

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
    void applicaAggiornamento();
    void nascondiPannello();
    void tecnica(metodi::Tecnica t);
    void mostraModale(QDialog* w);
    void mostraAccanto(QWidget* w);

    shell::Sessione& sessione_;
    arch::Archivio& archivio_;
    arch::GiorniEstrazione& giorni_;
};
