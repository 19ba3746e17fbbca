#pragma once

#include <QApplication>

namespace forms {

// The Qt application object with the last resort for failures: Qt's own
// code is not built to pass exceptions through, and one that escapes a
// slot, a timer, a focus or paint handler or a future's watcher would end
// the program in std::terminate. Each is caught where Qt delivers it and
// shown by the default exception handler, like a handler's own, and the
// program goes on.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace forms
