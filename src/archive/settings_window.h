#pragma once
// The settings window "Impostazioni": the weekdays on which draws take place. It shows the marks
// in effect and, however it is closed, makes the checked days the marks and writes "Giorni.imt".
#include <QWidget>

class QCheckBox;
class QGroupBox;

namespace arch {
struct GiorniEstrazione;
}

class TForm40 : public QWidget {
    Q_OBJECT
  public:
    // `giorni` is the program's one set of marks; the window changes it only when it closes.
    explicit TForm40(arch::GiorniEstrazione& giorni, QWidget* parent = nullptr);

    // Checks each box whose weekday is marked.
    void FormShow();
    // Takes the checked boxes as the marks and their number as the count, then writes the file;
    // throws the input/output error when it cannot (the marks are in effect already).
    void FormClose();

    // The box of weekday d, 1 = Sunday .. 7 = Saturday.
    QCheckBox* casella(int d) const { return caselle_[d]; }

    QGroupBox* GroupBox1;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    arch::GiorniEstrazione& giorni_;
    QCheckBox* caselle_[8] = {};
};
