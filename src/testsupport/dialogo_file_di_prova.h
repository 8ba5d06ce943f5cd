#pragma once
// The detail view of a file dialog that is open, once the rows of its folder are in.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTreeView>

namespace testsupport {

// The dialog's detail view (nullptr when it has none), after at least `righe` rows of its folder
// came in (from a thread of the dialog's) or five seconds went by, and the view laid them out.
inline QTreeView* vistaDettagli(QFileDialog& dlg, int righe) {
    auto* view = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view) return nullptr;
    QElapsedTimer t;
    t.start();
    while (view->model()->rowCount(view->rootIndex()) < righe && t.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int k = 0; k < 10; ++k) QApplication::processEvents();
    return view;
}

}  // namespace testsupport
