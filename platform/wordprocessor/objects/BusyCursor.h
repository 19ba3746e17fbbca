#pragma once

#include <QApplication>

namespace wordprocessor {

// The wait cursor for as long as it lives, so that it is lifted however the
// work ends. Without a widget application (a command-line caller) there is no
// cursor to change.
class BusyCursor {
public:
    BusyCursor() : active_(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        if (active_)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor() {
        if (active_)
            QApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool active_;
};

}  // namespace wordprocessor
