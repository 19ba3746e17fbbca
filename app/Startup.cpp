#include "app/Startup.h"

#include <QApplication>

#include "main_window/Main.h"
#include "platform/forms/Application.h"
#include "platform/forms/DesignFonts.h"
#include "platform/wordprocessor/Engine.h"
#include "platform/wordprocessor/Server.h"
#include "start_dialog/StartDialog.h"

namespace app {

int Run(int& argc, char** argv) {
    forms::ProvideDesignFonts();
    // As installing an OLE server would, make the word processor known, and
    // let its engine warm up while the user reads the start dialog.
    wordprocessor::registerServer();
    wordprocessor::Engine::startInBackground();

    QApplication qt(argc, argv);
    int exitCode = 0;
    {
        forms::TApplication application(argc, argv);
        try {
            application.Initialize();
            application.MainFormOnTaskbar = true;
            application.CreateForm(Form1);
            application.CreateForm(Form2);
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
