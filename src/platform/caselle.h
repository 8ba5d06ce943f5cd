#pragma once
// The read-only boxes and plain captions that the technique windows lay out by hand, at fixed
// positions and 20 pixels high, and the captions of the eleven wheels over their columns.
#include <QLabel>
#include <QLineEdit>
#include <QString>

namespace plat {

inline const char* const kEtichetteRuote[11] = {"BARI",   "CAGLIARI", "FIRENZE",  "GENOVA",
                                                "MILANO", "NAPOLI",   "PALERMO",  "ROMA",
                                                "TORINO", "VENEZIA",  "NAZIONALE"};

inline QLineEdit* casella(QWidget* parent, int x, int y, int w, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignCenter);
    e->setGeometry(x, y, w, 20);
    return e;
}

inline QLabel* etichetta(QWidget* parent, const QString& text, int x, int y, int w) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 20);
    return l;
}

}  // namespace plat
