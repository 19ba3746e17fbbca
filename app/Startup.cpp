/*
 * Sets up the process before the windows, takes it down after them, and runs the program in
 * between. Run makes a Startup; if making the server failed, it shows why and ends with 1.
 * Otherwise it builds the program body on the server, runs the message loop and passes the exit
 * code through finish. finish does its work once, whether Run or the destructor calls it first.
 */
#include "app/Startup.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "app/ProgramBody.h"
#include "app/ProgramIcon.h"
#include "app/TerminationSignals.h"
#include "platform/forms/Application.h"
#include "platform/forms/DesignFonts.h"
#include "platform/forms/GuardedApplication.h"
#include "platform/forms/QtTranslations.h"
#include "platform/wordprocessor/Server.h"

namespace app {
namespace {

// The signal watcher's quit goes through the form application when there is one, and otherwise
// ends Qt's loop with code 0.
void quitAsQuitDoes() {
    if (forms::TApplication* application = forms::Application())
        application->Terminate();
    else
        QCoreApplication::exit(0);
}

}  // namespace

Startup::Startup(int& argc, char** argv, WordProcessor wordProcessor) {
    forms::ProvideDesignFonts();
    if (wordProcessor == WordProcessor::Real) {
        // Nothing may escape before the application object can show it.
        try {
            server_ = std::make_unique<wordprocessor::Server>();
        } catch (...) {
            failure_ = std::current_exception();
        }
    }
    // The last resort runs on the watcher thread, possibly after the server
    // is gone: it works on a copy of the folder's name.
    signals_ = std::make_unique<TerminationSignals>(quitAsQuitDoes,
                                                    [folder = server_ ? server_->privateDir() : std::string()] {
                                                        wordprocessor::Server::removePrivateFolder(folder);
                                                    });
    qt_ = std::make_unique<forms::GuardedApplication>(argc, argv);
    signals_->attachToApplication();
    QApplication::setWindowIcon(ProgramIcon());
    forms::LoadQtTranslations();
}

Startup::~Startup() { finish(0); }

void Startup::beginShutdown() {
    if (signals_)
        signals_->shutdownBegun();
}

int Startup::finish(int exitCode) {
    if (finished_)
        return exitCode;
    finished_ = true;
    beginShutdown();
    // When the server cannot shut down, the process ends here with the given code. It skips the
    // resets and the exit handlers, but flushes output first.
    if (server_ && !server_->shutDown()) {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    // Detached while Qt still exists, so that a late signal never queues quit on an application
    // object that is gone.
    signals_->detachFromApplication();
    qt_.reset();
    server_.reset();
    signals_.reset();
    return exitCode;
}

int Run(int& argc, char** argv) {
    Startup startup(argc, argv);
    if (startup.failure()) {
        forms::ShowException(startup.failure());
        return startup.finish(1);
    }
    int exitCode = 0;
    {
        // The inner scope destroys the program body, with its forms and any preload, before finish
        // takes down the server and Qt.
        ProgramBody body(startup.server());
        try {
            body.CreateForms();
            exitCode = body.Run();
            startup.beginShutdown();
        } catch (...) {
            // Only building the forms can throw here; such a program cannot run.
            body.application().HandleException(std::current_exception());
            exitCode = 1;
        }
    }
    return startup.finish(exitCode);
}

}  // namespace app
