/*
 * Steps a whole number shown in a line edit with two auto-repeating arrow buttons, clamped to
 * [min, max]. Every change goes through setPosition, which clamps and rewrites the box. Click
 * takes a valid typed number as its starting point first.
 */
#include "updown_control.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "qt_dialogs.h"
#include "text.h"

UpDown::UpDown(QLineEdit* associate, int min, int max, int position, QWidget* parent)
    : QWidget(parent), associate_(associate), min_(min), max_(max), position_(position) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        l->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Click(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Click(-1); });
    setPosition(position);
}

void UpDown::setPosition(int p) {
    // Clamping gives no wrap: with max 90 and position 90, an up step stays at 90.
    position_ = std::clamp(p, min_, max_);
    associate_->setText(QString::number(position_));
}

void UpDown::Click(int step) {
    // Text that does not parse or lies outside the range is ignored: with "abc" in the box and
    // position 5, up gives 6.
    if (auto v = plat::tryStrToInt(plat::us(associate_->text())); v && *v >= min_ && *v <= max_)
        position_ = *v;
    setPosition(position_ + step);
}
