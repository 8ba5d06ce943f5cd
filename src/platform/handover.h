#pragma once
// A window that hands its work to another one ("Salva Sistema" to the print manager) is often
// modal itself: a receiver merely shown would sit behind it and take no input until the sender
// closed. handOver shows the receiver in front of the modal window that is running, taking
// input at once; when the receiver is closed, that window is active again.
class QWidget;

namespace plat {

// Shows `receiver` (a top-level window) without blocking. While a modal window runs, the
// receiver becomes modal above it until it is hidden; with none, it is simply shown in front.
void handOver(QWidget& receiver);

}  // namespace plat
