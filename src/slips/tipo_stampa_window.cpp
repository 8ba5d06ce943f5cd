/*
 * Builds the print-choice dialog by hand at fixed positions. Execute runs prepara to load the
 * controls, shows the dialog modally, and calls leggi to copy them back only when Stampa accepted
 * it.
 */
#include "tipo_stampa_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

TfrmTipoStampa::TfrmTipoStampa(QWidget* parent) : QDialog(parent) {
    setObjectName("TfrmTipoStampa");
    setWindowTitle(QStringLiteral("Scelta Tipo Stampa"));
    setFixedSize(300, 210);
    rbSchede = new QRadioButton(QStringLiteral("Stampa Schede"), this);
    rbSchede->setGeometry(12, 10, 140, 22);
    // The two radio buttons share the dialog as parent, so checking one clears the other.
    rbSchede->setChecked(true);
    rbTabulato = new QRadioButton(QStringLiteral("Stampa Tabulato"), this);
    rbTabulato->setGeometry(156, 10, 140, 22);
    gbSchede = new QGroupBox(QStringLiteral("Stampa Schede"), this);
    gbSchede->setGeometry(8, 40, 284, 118);
    cbxNumero = new QCheckBox(QStringLiteral("Stampa il numero della scheda"), gbSchede);
    cbxNumero->setGeometry(10, 22, 260, 22);
    cbxNumero->setChecked(true);
    auto* da = new QLabel(QStringLiteral("Stampa da scheda:"), gbSchede);
    da->setGeometry(10, 52, 140, 22);
    spnDa = new QSpinBox(gbSchede);
    spnDa->setGeometry(160, 52, 90, 24);
    auto* a = new QLabel(QStringLiteral("Stampa a scheda:"), gbSchede);
    a->setGeometry(10, 84, 140, 22);
    spnA = new QSpinBox(gbSchede);
    spnA->setGeometry(160, 84, 90, 24);
    btnStampa = new QPushButton(QStringLiteral("Stampa"), this);
    btnStampa->setGeometry(60, 170, 84, 28);
    btnStampa->setDefault(true);
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setGeometry(156, 170, 84, 28);
    connect(btnStampa, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmTipoStampa::prepara(int Tipo, int nScheda1, int nScheda2, bool bTitolo) {
    (Tipo == 1 ? rbTabulato : rbSchede)->setChecked(true);
    // Keeps the range non-empty: with no slips, both fields are limited to 1..1.
    int last = std::max(1, nScheda2);
    for (QSpinBox* s : {spnDa, spnA}) s->setRange(1, last);
    // QSpinBox clamps a value outside 1..last, so a start of 0 shows as 1; the end field always
    // starts at the last slip.
    spnDa->setValue(nScheda1);
    spnA->setValue(last);
    cbxNumero->setChecked(bTitolo);
}

void TfrmTipoStampa::leggi(int& Tipo, int& nScheda1, int& nScheda2, bool& bTitolo) const {
    Tipo = rbTabulato->isChecked() ? 1 : 0;
    nScheda1 = spnDa->value();
    nScheda2 = spnA->value();
    bTitolo = cbxNumero->isChecked();
}

int TfrmTipoStampa::Execute(int& Tipo, int& nScheda1, int& nScheda2, bool& bTitolo) {
    prepara(Tipo, nScheda1, nScheda2, bTitolo);
    int result = exec();
    // On Annulla or closing, the arguments keep the values passed in.
    if (result == QDialog::Accepted) leggi(Tipo, nScheda1, nScheda2, bTitolo);
    return result;
}
