#pragma once

#include "platform/forms/Application.h"

namespace wordprocessor {
class Server;
}

namespace app {

// The program's windows and their message loop, as the program body builds
// them: the main window first (so that it is the main form), then the start
// dialog. With a word-processor server, its engine warms up and loads the
// program's document ahead once the start dialog is on screen.
class ProgramBody {
public:
    explicit ProgramBody(wordprocessor::Server* server);
    // The forms go, and with them any document loaded ahead and not shown.
    ~ProgramBody();
    ProgramBody(const ProgramBody&) = delete;
    ProgramBody& operator=(const ProgramBody&) = delete;

    // Initializes the application object and creates the two forms. Raises
    // when a form cannot be built.
    void CreateForms();
    // Runs the message loop until the main window closes; returns its code.
    int Run() { return application_.Run(); }

    forms::TApplication& application() { return application_; }

private:
    wordprocessor::Server* server_;
    forms::TApplication application_;
};

}  // namespace app
