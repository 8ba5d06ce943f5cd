/*
 * Implements the modal date dialog for a draw being added: a calendar preselected from the
 * archive's NewDate and an Ok button that is the only way to close it. Ok stores the selected date
 * in cheData and, as text, back in NewDate, then accepts; scegli runs the dialog and returns
 * cheData.
 */
#include "data_est_window.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDate>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt_dialogs.h"

TDataEst::TDataEst(arch::Archivio& a, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), a_(a) {
    setWindowTitle(QStringLiteral("Data estrazione"));
    setModal(true);
    calendario_ = new QCalendarWidget(this);
    // Month and day names in Italian, as the rest of the program speaks.
    calendario_->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    calendario_->setFirstDayOfWeek(Qt::Monday);
    calendario_->setGridVisible(true);
    calendario_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendario_);
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
    // The dialog keeps the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok_, &QPushButton::clicked, this, &TDataEst::Ok);
    plat::withoutDefaultButton(this);
}

void TDataEst::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Show events from the window system, such as a restore, keep the current selection and state.
    if (e->spontaneous()) return;
    // Cleared on each show, so a close is refused until Ok is pressed again.
    confermato_ = false;
    // An unreadable NewDate leaves the calendar on its previous selection.
    if (auto d = plat::tryStrToDate(a_.NewDate)) {
        QDate q(static_cast<int>(d->year()), static_cast<int>(static_cast<unsigned>(d->month())),
                static_cast<int>(static_cast<unsigned>(d->day())));
        calendario_->setSelectedDate(q);
        calendario_->setCurrentPage(q.year(), q.month());
    }
}

void TDataEst::Ok() {
    QDate q = calendario_->selectedDate();
    cheData = plat::Date{std::chrono::year(q.year()),
                         std::chrono::month(static_cast<unsigned>(q.month())),
                         std::chrono::day(static_cast<unsigned>(q.day()))};
    a_.NewDate = plat::dateToStr(cheData);
    confermato_ = true;
    accept();
}

// There is no way out but "Ok": Esc and the window manager's close do nothing.
void TDataEst::reject() {}

void TDataEst::closeEvent(QCloseEvent* e) {
    // Closing is allowed only after Ok has set the flag.
    if (confermato_)
        e->accept();
    else
        e->ignore();
}

plat::Date TDataEst::scegli() {
    exec();
    return cheData;
}
