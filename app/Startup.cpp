#include "app/Startup.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "main_window/Main.h"
#include "platform/forms/Application.h"
#include "platform/forms/DesignFonts.h"
#include "platform/forms/QtTranslations.h"
#include "platform/wordprocessor/Engine.h"
#include "platform/wordprocessor/Server.h"
#include "start_dialog/StartDialog.h"

namespace app {
namespace {

// The engine warms up while the user reads the start dialog, but only once
// the dialog is on screen: loading its libraries holds the dynamic loader,
// which the first window still needs.
class EngineWarmUp : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] { wordprocessor::Engine::startInBackground(); });
        }
        return false;
    }
};

void WarmUpEngineOnceShown(QWidget* dialog) { dialog->installEventFilter(new EngineWarmUp(dialog)); }

}  // namespace

int Run(int& argc, char** argv) {
    forms::ProvideDesignFonts();
    // As installing an OLE server would, make the word processor known.
    wordprocessor::registerServer();

    QApplication qt(argc, argv);
    forms::LoadQtTranslations();
    int exitCode = 0;
    {
        forms::TApplication application(argc, argv);
        try {
            application.Initialize();
            application.MainFormOnTaskbar = true;
            application.CreateForm(Form1);
            application.CreateForm(Form2);
            WarmUpEngineOnceShown(Form2);
            exitCode = application.Run();
        } catch (...) {
            // Only building the forms can throw here; such a program cannot run.
            application.HandleException(std::current_exception());
            exitCode = 1;
        }
    }
    // The documents went with the forms; the engine goes before Qt does.
    wordprocessor::Engine::shutdown();
    return exitCode;
}

}  // namespace app
