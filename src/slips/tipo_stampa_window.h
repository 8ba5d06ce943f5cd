#pragma once
// "Scelta Tipo Stampa": slips or a listing, and which slips of the page.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TfrmTipoStampa : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmTipoStampa(QWidget* parent = nullptr);

    // Fills the controls from the arguments (the slip fields limited to 1..nScheda2), shows
    // the dialog modally and, on OK, gives back the choices. Returns the modal result.
    int Execute(int& Tipo, int& nScheda1, int& nScheda2, bool& bTitolo);
    // Sets the controls as Execute does, without showing the dialog.
    void prepara(int Tipo, int nScheda1, int nScheda2, bool bTitolo);
    void leggi(int& Tipo, int& nScheda1, int& nScheda2, bool& bTitolo) const;

    QRadioButton* rbSchede;
    QRadioButton* rbTabulato;
    QGroupBox* gbSchede;
    QCheckBox* cbxNumero;
    QSpinBox* spnDa;
    QSpinBox* spnA;
    QPushButton* btnStampa;
    QPushButton* btnAnnulla;
};
