#pragma once
// The application object of the window tests that bring no main of their own.
#include <QApplication>

namespace testsupport {

inline void ensureApplication() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "report_qt_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace testsupport
