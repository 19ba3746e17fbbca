#include "app/ProgramBody.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include "app/Windows.h"
#include "main_window/Document.h"
#include "main_window/Main.h"
#include "platform/wordprocessor/Server.h"
#include "start_dialog/StartDialog.h"

namespace app {
namespace {

int argc = 1;
char name[] = "moravel";
char* argv[] = {name, nullptr};

// The engine warms up while the user reads the start dialog, but only once
// the dialog is on screen: loading its libraries holds the dynamic loader,
// which the first window still needs.
class WarmUpOnceShown : public QObject {
public:
    WarmUpOnceShown(QWidget* dialog, wordprocessor::Server* server) : QObject(dialog), server_(server) {
        dialog->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // A Start typed ahead of this has closed the dialog and loaded
            // the document already: a preload now would be a second load
            // that nobody takes.
            QTimer::singleShot(0, this, [server = server_, dialog = static_cast<QWidget*>(watched)] {
                if (!dialog->isVisible())
                    return;
                if (const auto document = mainwindow::FindDocument())
                    server->warmUp(document->bytes());
            });
        }
        return false;
    }

private:
    wordprocessor::Server* server_;
};

}  // namespace

// The application object takes its arguments from the Qt application, which
// Startup has made already.
ProgramBody::ProgramBody(wordprocessor::Server* server) : server_(server), application_(argc, argv) {}

ProgramBody::~ProgramBody() {
    if (server_)
        server_->discardPreload();
}

void ProgramBody::CreateForms() {
    application_.Initialize();
    CreateWindows(application_);
    if (server_)
        new WarmUpOnceShown(Form2, server_);
}

}  // namespace app
