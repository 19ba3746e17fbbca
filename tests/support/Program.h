#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "app/ProgramBody.h"
#include "platform/forms/MessageBox.h"
#include "tests/support/MemoryPrintSystem.h"

namespace testing_support {

// The program as its body builds it (main window first, then the start
// dialog, the engine warming up once the dialog shows when the process has a
// word-processor server), with message boxes captured instead of shown.
//
// The printer list comes from `printSystem`; by default from a print system
// in memory (`printers`) that has none, so that no test depends on whether
// the machine runs a scheduler.
class Program {
public:
    explicit Program(moravel::cups::PrintSystem* printSystem = nullptr);
    ~Program();

    // Runs the message loop; once the start dialog is on screen, the steps
    // run one by one, each from the loop that is running by then (so that a
    // step after Start runs in the main loop, the dialog's loop having ended).
    // Returns when the main window has closed. Steps that never let the
    // program end fail the test after a generous bound, so that a hang shows
    // as a failure rather than a stuck run.
    void Run(std::vector<std::function<void()>> steps);

    forms::TApplication& application() { return body_->application(); }
    QStringList messages;
    MemoryPrintSystem printers{{}, ""};

private:
    std::unique_ptr<app::ProgramBody> body_;
    forms::MessageSink previousSink_;
};

// Runs the event loop until `done` holds (or a generous bound passes);
// returns whether it held.
bool WaitUntil(const std::function<bool()>& done);

}  // namespace testing_support
