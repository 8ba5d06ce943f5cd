#pragma once
// The window shown while merolan starts: borderless, centred, a picture, the product name and
// "Loading...".
#include <QWidget>

class QLabel;

class TSplashForm : public QWidget {
    Q_OBJECT
  public:
    explicit TSplashForm(QWidget* parent = nullptr);

    // Shows the window and paints it at once, before the start-up work blocks the event loop.
    void mostra();

    QLabel* Image1;
    QLabel* Label1;  // "Quarzana"
    QLabel* Label2;  // "Loading..."
};
