/*
 * Declares a dialog that owns its SchemiModel by value and builds it from a rule, the archive and
 * an engine taken by reference. It exposes its grids, combo boxes, edit and option boxes through
 * read-only accessors, so tests can set controls and call the handlers directly as plain public
 * methods, without signals. The four subclasses add nothing but the rule they pass to the base
 * constructor.
 */
#pragma once
// The four pattern-technique windows: a thin binder of the controls to SchemiModel. TForm7
// "Differenze", TForm8 "Ambata e Terno", TForm9 "Differenze consecutive" and TForm10 "18
// Cinquine" differ only in the rule and in which option groups they show.
#include <QDialog>

#include "report.h"
#include "schemi_model.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UpDown;
namespace plat {
class HGrid;
class VociModel;
}  // namespace plat

class SchemiWindow : public QDialog {
    Q_OBJECT
  public:
    // The archive is taken by const reference and the engine by non-const reference; the test
    // builds one engine and passes it to all four windows.
    SchemiWindow(schemi::Regola r, const arch::Archivio& archivio, schemi::Schemi& engine,
                 QWidget* parent = nullptr);
    ~SchemiWindow() override;

    // Gives a mutable reference to the model this window owns; the tests read risultato() and
    // scelto through it to check what the grids show.
    schemi::SchemiModel& model() { return model_; }
    // The window's report ("StaDiffe.frf", "StaAmbTer.frf", "StaDifCon.frf", "Sta18Cin.frf"),
    // answered by the model's host from the result grid.
    plat::Report frReport1;

    // Handlers.
    void FormCreate();
    void NumGriSelectCell(int col, int row);
    void CheckAllClick();
    void btn1Click();
    void btnMiglioreClick();
    void btnStampaClick();
    void Office97Button1Click();

    plat::HGrid* NumGri() const { return numGri_; }
    plat::HGrid* Grid0() const { return grid0_; }
    plat::HGrid* Grid1() const { return grid1_; }
    QComboBox* ComboBox1() const { return combo1_; }
    QComboBox* ComboBox2() const { return combo2_; }
    QLineEdit* Edit1() const { return edit1_; }
    // p indexes check_, which holds six boxes, so it must be 0 to 5; a slot never assigned reads
    // as null because of the = {} initialiser.
    QCheckBox* Check(int p) const { return check_[p]; }
    QCheckBox* CheckAll() const { return checkAll_; }
    QGroupBox* GroupPosizioni() const { return groupPosizioni_; }
    QGroupBox* GroupRuote() const { return groupRuote_; }
    QGroupBox* GroupEsito() const { return groupEsito_; }
    QPushButton* btnStampa() const { return btnStampa_; }
    // The accessor's name and the field's name differ: Office97Button1 returns html_, which the
    // test expects to be hidden on TForm7.
    QPushButton* Office97Button1() const { return html_; }

  protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void leggi();
    void mostra();

    schemi::SchemiModel model_;
    plat::HGrid* numGri_;
    QComboBox* combo1_;
    QComboBox* combo2_;
    plat::VociModel* voci_;
    QLineEdit* edit1_;
    UpDown* upDown9_;
    QGroupBox* groupPosizioni_;
    // Six position boxes, zero-initialised so that any slot left unset stays null rather than
    // indeterminate.
    QCheckBox* check_[6] = {};
    QCheckBox* checkAll_;
    QGroupBox* groupRuote_;
    QRadioButton* ruoteSi_;
    QRadioButton* ruoteNo_;
    QGroupBox* groupEsito_;
    QCheckBox* checkAmbata_;
    QCheckBox* checkAmbo_;
    QCheckBox* checkTerno_;
    QGroupBox* groupRipe_;
    QRadioButton* ripeSi_;
    QRadioButton* ripeNo_;
    QGroupBox* groupRice_;
    // Seven boxes, zero-initialised for the same reason as check_.
    QCheckBox* checkRice_[7] = {};
    QPushButton* btn1_;
    QPushButton* btnMigliore_;
    QPushButton* btnStampa_;
    QPushButton* html_;
    plat::HGrid* grid0_;
    plat::HGrid* grid1_;
};

class TForm7 : public SchemiWindow {
    Q_OBJECT
  public:
    TForm7(const arch::Archivio& a, schemi::Schemi& s, QWidget* parent = nullptr)
        : SchemiWindow(schemi::Regola::Differenze, a, s, parent) {}
};
class TForm8 : public SchemiWindow {
    Q_OBJECT
  public:
    TForm8(const arch::Archivio& a, schemi::Schemi& s, QWidget* parent = nullptr)
        : SchemiWindow(schemi::Regola::AmbataTerno, a, s, parent) {}
};
class TForm9 : public SchemiWindow {
    Q_OBJECT
  public:
    TForm9(const arch::Archivio& a, schemi::Schemi& s, QWidget* parent = nullptr)
        : SchemiWindow(schemi::Regola::DifferenzeConsecutive, a, s, parent) {}
};
class TForm10 : public SchemiWindow {
    Q_OBJECT
  public:
    TForm10(const arch::Archivio& a, schemi::Schemi& s, QWidget* parent = nullptr)
        : SchemiWindow(schemi::Regola::Cinquine18, a, s, parent) {}
};
