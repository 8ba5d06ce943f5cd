#include "handover.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace plat {

namespace {

// Watches a receiver while it stands modal in front of a sender: when it is hidden, the
// receiver goes back to being a plain window and the sender gets the activation back.
class HandOverWatch : public QObject {
  public:
    HandOverWatch(QWidget& receiver, QWidget& sender)
        : QObject(&receiver), receiver_(&receiver), sender_(&sender) {
        receiver.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == receiver_ && e->type() == QEvent::Hide) {
            receiver_->removeEventFilter(this);
            restore();
            deleteLater();
        }
        return false;
    }

  private:
    void restore() {
        receiver_->setWindowModality(Qt::NonModal);
        if (QWindow* w = receiver_->windowHandle()) {
            QWidget* owner = receiver_->parentWidget();
            w->setTransientParent(owner ? owner->window()->windowHandle() : nullptr);
        }
        // After the hiding is complete, so that nothing takes the activation away again.
        QPointer<QWidget> sender = sender_;
        QTimer::singleShot(0, sender, [sender] {
            if (!sender || !sender->isVisible()) return;
            sender->raise();
            sender->activateWindow();
        });
    }

    QWidget* receiver_;
    QPointer<QWidget> sender_;
};

}  // namespace

void handOver(QWidget& receiver) {
    QWidget* sender = QApplication::activeModalWidget();
    if (sender == &receiver || (sender && receiver.isAncestorOf(sender))) sender = nullptr;
    if (sender && receiver.windowModality() == Qt::NonModal) {
        // A window already open beside the sender would stay blocked: it is shown anew as modal.
        if (receiver.isVisible()) receiver.hide();
        receiver.setWindowModality(Qt::ApplicationModal);
        // Window managers keep a window above the one it is transient for (the native window
        // must exist for that to be set).
        receiver.winId();
        if (QWindow* w = receiver.windowHandle()) w->setTransientParent(sender->windowHandle());
        new HandOverWatch(receiver, *sender);
    }
    receiver.show();
    receiver.raise();
    receiver.activateWindow();
}

}  // namespace plat
