#pragma once

// How a press travels. The program is layered, and a press only ever goes
// down: app -> main_window, start_dialog -> automation -> platform.
//
// Start: the start dialog's handler closes the dialog and calls what the
// program body wired it to (app/Windows.cpp), the main window's
// OleContainerRun. That loads the compiled-in document into the OLE
// container, which reads the compound file's class id and asks the class
// registry for the server that owns it: the word processor, which lays the
// document out with its engine and shows the pages. The program body has had
// the server load the same document ahead while the dialog was on screen
// (app/ProgramBody.cpp), so Start mostly finds the layout done.
//
// Print: the main window's handler reads the form and calls automation, which
// makes late-bound calls by member name on the document's dispatch object
// (FilePrintSetup, PrintOut). The word processor's object model hands them to
// PrintService, which plans the jobs with printing (page list, duplex passes,
// PDF cut from the engine's export) and submits them through platform/cups.
//
// No layer shows a failure itself: it unwinds to the form framework's default
// handler, which shows its message. On the way the word processor turns the
// print system's errors into automation errors, as a server would.

#include <exception>
#include <memory>

class QApplication;

namespace wordprocessor {
class Server;
}

namespace app {

class TerminationSignals;

// What a process that runs the program's windows sets up before them, in the
// order it must happen, and takes down after them. The program, the tests
// and the benchmarks all start this way:
//   1. the design fonts, before anything reads the font configuration;
//   2. the word processor's server, before any thread starts (it gives the
//      process a private temporary folder);
//   3. the termination signals, before the engine's start chains them;
//   4. Qt's application object.
// finish() takes them down again: the engine goes before Qt does.
class Startup {
public:
    enum class WordProcessor { Real, None };

    Startup(int& argc, char** argv, WordProcessor wordProcessor = WordProcessor::Real);
    // finish(0), unless finish() was called.
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    // Ends what the constructor began and returns `exitCode`. An engine that
    // is still starting or loading cannot be stopped and would crash the exit
    // handlers: the process then ends here, with `exitCode`, its private
    // files removed all the same.
    int finish(int exitCode);
    // The message loop has ended: a termination signal from now on no longer
    // cuts the program short, which is ending in order. finish() says so too.
    void beginShutdown();

    wordprocessor::Server* server() const { return server_.get(); }
    // Why the word processor's server could not be made (no place for its
    // private folder), or null. The program says so and ends; the windows
    // would have nothing to show.
    std::exception_ptr failure() const { return failure_; }

private:
    std::exception_ptr failure_;
    std::unique_ptr<wordprocessor::Server> server_;
    std::unique_ptr<TerminationSignals> signals_;
    std::unique_ptr<QApplication> qt_;
    bool finished_ = false;
};

// The program's body: the process set up as above, then the main window and
// the start dialog, and the message loop until the main window closes.
// Returns the exit code.
int Run(int& argc, char** argv);

}  // namespace app
