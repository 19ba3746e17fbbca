/*
 * Builds the program body for a test, with message boxes sent into the messages list and forms
 * pointed at the given print system or the in-memory one. Run drives the body's message loop with
 * a 10 ms timer. The timer's handler runs the next step when no step is running, waiting for the
 * start dialog to have the focus before the first step. The same handler ends the program once the
 * bound passes. The destructor destroys the body, then restores the previous message sink and
 * clears the print system.
 */
#include "tests/support/Program.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "main_window/Main.h"
#include "platform/forms/Printers.h"
#include "platform/wordprocessor/Server.h"
#include "start_dialog/StartDialog.h"

namespace testing_support {
namespace {
// One minute, shared by Run and WaitUntil, before a loop counts as hung.
constexpr int BoundMs = 60000;
}  // namespace

Program::Program(moravel::cups::PrintSystem* printSystem) {
    forms::UsePrintSystem(printSystem ? printSystem : &printers);
    previousSink_ = forms::SetMessageSink([this](const QString& text) { messages.append(text); });
    body_ = std::make_unique<app::ProgramBody>(wordprocessor::Server::instance());
    body_->CreateForms();
}

Program::~Program() {
    body_.reset();
    // These globals are cleared after the body is destroyed, so they no longer refer to its forms.
    Form1 = nullptr;
    Form2 = nullptr;
    forms::SetMessageSink(previousSink_);
    forms::UsePrintSystem(nullptr);
}

namespace {

// The dialog is on screen a moment before the window system gives it the
// focus; a key pressed in between would go nowhere.
bool dialogTakesKeys() {
    const QWidget* focus = QApplication::focusWidget();
    return Form2->isVisible() && focus && focus->window() == Form2;
}

}  // namespace

void Program::Run(std::vector<std::function<void()>> steps) {
    QTimer poll;
    QElapsedTimer since;
    since.start();
    std::size_t next = 0;
    bool running = false;  // a step may itself spin a loop that polls again
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The running guard keeps a step that spins its own loop from starting the next step
        // inside it. Only the first step waits for dialogTakesKeys; later steps run on the next
        // tick.
        if (!running && next < steps.size() && (next > 0 || dialogTakesKeys())) {
            running = true;
            steps[next++]();
            running = false;
        }
        if (since.elapsed() > BoundMs) {
            ADD_FAILURE() << "the program did not end";
            // Terminating the application lets body_->Run return, so the test records a failure
            // instead of hanging.
            application().Terminate();
        }
    });
    poll.start(10);
    body_->Run();
    // next counts the steps started, so it falls short when the loop ended first.
    EXPECT_EQ(next, steps.size()) << "the program ended before all steps ran";
}

bool WaitUntil(const std::function<bool()>& done) {
    QElapsedTimer since;
    since.start();
    while (!done()) {
        if (since.elapsed() > BoundMs)
            return false;
        // Each pass handles events for up to 20 ms before testing done again.
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

}  // namespace testing_support
