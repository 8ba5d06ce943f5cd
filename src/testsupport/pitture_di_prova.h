#pragma once
// Which windows have been painted since a moment of a test: an event filter on the application
// remembers the window of every widget that gets a paint event.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <set>

namespace testsupport {

class Pitture : public QObject {
  public:
    Pitture() { QApplication::instance()->installEventFilter(this); }
    ~Pitture() override { QApplication::instance()->removeEventFilter(this); }
    // Whether `window` or a widget within it has been painted.
    bool dipinta(const QWidget* window) const { return finestre_.count(window) > 0; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            finestre_.insert(static_cast<QWidget*>(watched)->window());
        return false;
    }

  private:
    std::set<const QWidget*> finestre_;
};

}  // namespace testsupport
