#pragma once
// The archive window: one draw at a time, moving through the archive, adding a draw typed or
// pasted, changing the numbers of a draw, deleting a draw, and handing over to the updater.
#include <QDialog>
#include <QList>
#include <functional>
#include <string>

#include "archivio_model.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDataEst;

class TForm13 : public QDialog {
    Q_OBJECT
  public:
    // When the window loads the archive besides each opening: also as it is made, or only when
    // it opens (a window made at its first opening: the load as it is made would be the same).
    enum class Caricamento { AllaCreazione, AllApertura };
    TForm13(arch::Archivio& a, const arch::GiorniEstrazione& g, QWidget* parent = nullptr,
            Caricamento caricamento = Caricamento::AllaCreazione);

    // File "&Archivio": modal, or brought to the front when already open from the toolbar.
    void apriModale();
    // Toolbar "Archivio": shown beside the main window without blocking.
    void apriNonModale();

    // Handlers.
    void Primo();
    void Precedente();
    void Seguente();
    void Ultimo();
    void Aggiungi();
    void CopiaIncolla();
    void Modifica();
    void Cancella();
    void ModificaData();
    void Ok();
    void No();
    void Close();
    void AggiornaTramiteInternet();

    // Ends the program; QApplication::quit unless a test replaced it.
    std::function<void()> chiudiProgramma;
    // The folder the updater works in, with its control file; empty: this program's folder
    // (tests name another).
    std::string cartellaAggiornamento;
    // The folder of the updater program; empty: cartellaAggiornamento when named, else the
    // folder of this program's executable.
    std::string cartellaProgrammi;

    arch::ArchivioModel& model() { return model_; }
    // The date dialog, made when first needed (a calendar is slow to make).
    TDataEst* dataEst();
    QLineEdit* edit0a() const { return edit0a_; }
    QLineEdit* edit0b() const { return edit0b_; }
    QLineEdit* campo(int w, int p) const { return campi_[w][p]; }
    QPushButton* bottoneOk() const { return ok_; }
    QPushButton* bottoneNo() const { return no_; }
    QPushButton* bottoneClose() const { return close_; }
    QPushButton* bottoneAggiorna() const { return aggiorna_; }
    QPushButton* bottoneModificaData() const { return modificaData_; }
    QToolButton* bottoneNavigazione(int k) const { return nav_[k]; }  // 0 Primo .. 3 Ultimo
    QToolButton* bottoneModifica(int k) const { return edit_[k]; }  // 0 Cancella .. 3 Copia incolla
    QPlainTextEdit* buffer() const { return buffer_; }
    // The fields in the order that Enter follows, then "Ok".
    const QList<QWidget*>& ordineInvio() const { return ordine_; }

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

  private:
    void mostra(int ind);
    arch::Vista leggiCampi() const;
    void apriCampi();
    void applicaStato();
    // Asks before a pending edit that was written is dropped; false: the window stays open.
    bool puoChiudere();

    arch::ArchivioModel model_;
    TDataEst* dataEst_ = nullptr;
    QLineEdit* edit0a_;
    QLineEdit* edit0b_;
    QLineEdit* campi_[arch::kRuote + 1][arch::kPos + 1] = {};
    QToolButton* nav_[4];
    QToolButton* edit_[4];
    QPushButton* aggiorna_;
    QPushButton* modificaData_;
    QPushButton* ok_;
    QPushButton* no_;
    QPushButton* close_;
    QPlainTextEdit* buffer_;
    QList<QWidget*> ordine_;
};
