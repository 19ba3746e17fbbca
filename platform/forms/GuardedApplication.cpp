#include "platform/forms/GuardedApplication.h"

#include <exception>

#include "platform/forms/Application.h"

namespace forms {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Before the application object exists, or after it has gone, the
        // box is shown all the same: nothing may end the program unseen.
        if (TApplication* application = Application())
            application->HandleException(std::current_exception());
        else
            ShowException(std::current_exception());
        return false;
    }
}

}  // namespace forms
