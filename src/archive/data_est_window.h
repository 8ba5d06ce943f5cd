#pragma once
// The date dialog of a draw being added: a month calendar whose weeks start on Monday and the
// button "Ok", nothing else; it opens on NewDate and leaves the chosen date in cheData and
// NewDate.
#include <QDialog>

#include "archivio.h"
#include "text.h"

class QCalendarWidget;
class QPushButton;

class TDataEst : public QDialog {
    Q_OBJECT
  public:
    explicit TDataEst(arch::Archivio& a, QWidget* parent = nullptr);

    // Shows the dialog modally on NewDate and returns the date confirmed with "Ok".
    plat::Date scegli();

    // Handler of "Ok".
    void Ok();

    plat::Date cheData{};
    QCalendarWidget* calendario() const { return calendario_; }
    QPushButton* ok() const { return ok_; }

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

  private:
    arch::Archivio& a_;
    QCalendarWidget* calendario_;
    QPushButton* ok_;
    bool confermato_ = false;
};
