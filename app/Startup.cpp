#include "app/Startup.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "app/ProgramBody.h"
#include "app/TerminationSignals.h"
#include "platform/forms/Application.h"
#include "platform/forms/DesignFonts.h"
#include "platform/forms/QtTranslations.h"
#include "platform/wordprocessor/Server.h"

namespace app {
namespace {

void quitAsQuitDoes() {
    if (forms::TApplication* application = forms::Application())
        application->Terminate();
    else
        QCoreApplication::exit(0);
}

}  // namespace

Startup::Startup(int& argc, char** argv, WordProcessor wordProcessor) {
    forms::ProvideDesignFonts();
    if (wordProcessor == WordProcessor::Real)
        server_ = std::make_unique<wordprocessor::Server>();
    signals_ = std::make_unique<TerminationSignals>(quitAsQuitDoes, [server = server_.get()] {
        if (server)
            server->removePrivateFiles();
    });
    qt_ = std::make_unique<QApplication>(argc, argv);
    forms::LoadQtTranslations();
}

Startup::~Startup() { finish(0); }

int Startup::finish(int exitCode) {
    if (finished_)
        return exitCode;
    finished_ = true;
    if (server_ && !server_->shutDown()) {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    signals_->detachFromApplication();
    qt_.reset();
    server_.reset();
    signals_.reset();
    return exitCode;
}

int Run(int& argc, char** argv) {
    Startup startup(argc, argv);
    int exitCode = 0;
    {
        ProgramBody body(startup.server());
        try {
            body.CreateForms();
            exitCode = body.Run();
        } catch (...) {
            // Only building the forms can throw here; such a program cannot run.
            body.application().HandleException(std::current_exception());
            exitCode = 1;
        }
    }
    return startup.finish(exitCode);
}

}  // namespace app
