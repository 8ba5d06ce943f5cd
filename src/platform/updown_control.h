#pragma once
// The up-down control beside a parameter box: two small arrow buttons that step the box's
// whole number within a range, without wrapping. What the user types in the box is left as it
// is; the window checks it when it reads it.
#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
  public:
    UpDown(QLineEdit* associate, int min, int max, int position, QWidget* parent = nullptr);

    int Position() const { return position_; }
    void setPosition(int p);
    // One step up or down, from the number in the box when it holds one in range.
    void Click(int step);
    QToolButton* bottone(int k) const { return k == 0 ? up_ : down_; }  // 0 up, 1 down

  private:
    QLineEdit* associate_;
    int min_, max_, position_;
    QToolButton* up_;
    QToolButton* down_;
};
