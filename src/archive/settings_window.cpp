/*
 * Builds the draw-day window as seven check boxes, Monday at the top, and files each box under its
 * weekday number, so FormShow and FormClose can walk weekdays 1..7 without knowing the display
 * order. A show that is not spontaneous loads the boxes from the shared GiorniEstrazione, fits the
 * window to its layout and centres it on its screen. A close copies the boxes back, recounts the
 * marks and writes them, and the close is refused when that write throws.
 */
#include "settings_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QScreen>
#include <QVBoxLayout>

#include "giorni.h"
#include "qt_dialogs.h"

namespace {

// Top to bottom, Monday first, each with the weekday it stands for (1 = Sunday).
struct Giorno {
    const char* nome;
    int d;
};
constexpr Giorno kGiorni[7] = {{"Lunedì", 2},  {"Martedì", 3}, {"Mercoledì", 4}, {"Giovedì", 5},
                               {"Venerdì", 6}, {"Sabato", 7},  {"Domenica", 1}};

}  // namespace

TForm40::TForm40(arch::GiorniEstrazione& giorni, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      giorni_(giorni) {
    setObjectName(QStringLiteral("Form40"));
    setWindowTitle(QStringLiteral("Impostazioni"));

    GroupBox1 = new QGroupBox(QStringLiteral("Giornate con estrazione"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* boxes = new QVBoxLayout(GroupBox1);
    boxes->setSpacing(6);
    boxes->setContentsMargins(16, 10, 24, 12);
    int n = 0;
    for (const Giorno& g : kGiorni) {
        auto* c = new QCheckBox(QString::fromUtf8(g.nome), GroupBox1);
        c->setObjectName(QStringLiteral("CheckBox%1").arg(++n));
        boxes->addWidget(c);
        // Stored by weekday, not by position: Lunedì, shown first, goes to caselle_[2] and
        // Domenica to caselle_[1]; slot 0 stays null and is never read by the 1..7 loops.
        caselle_[g.d] = c;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(GroupBox1);
    // The window takes the layout's size and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    GroupBox1->setMinimumWidth(200);
}

void TForm40::FormShow() {
    for (int d = 1; d <= 7; ++d) caselle_[d]->setChecked(giorni_.aEsGiorni[d]);
}

void TForm40::FormClose() {
    int tot = 0;
    for (int d = 1; d <= 7; ++d) {
        giorni_.aEsGiorni[d] = caselle_[d]->isChecked();
        if (giorni_.aEsGiorni[d]) ++tot;
    }
    // The count always comes from the boxes, so a file whose count disagrees with its marks is
    // rewritten consistent on the next close.
    giorni_.TotGiorni = tot;
    giorni_.PutRegVal2();
}

void TForm40::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;  // a window restored from the task bar keeps its boxes
    plat::guarded([this] { FormShow(); });
    // Sized before centring, so the centre is taken from the final frame.
    adjustSize();
    if (QScreen* s = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

// guarded's result decides the close: when FormClose throws, the marks have already changed but
// the window stays open, so closing it again retries the write.
void TForm40::closeEvent(QCloseEvent* event) {
    // A file that cannot be written keeps the window open after the error box.
    if (plat::guarded([this] { FormClose(); }))
        event->accept();
    else
        event->ignore();
}
