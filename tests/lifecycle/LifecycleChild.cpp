// The program, driven from outside for the lifecycle tests. Set up and built
// as the program is, it acts once the start dialog is on screen, as its one
// argument says:
//   quit         presses Quit at once, while the engine starts;
//   close        presses Start, prints "shown <pages>", closes the main window;
//   wait         presses Start, prints "shown <pages>", waits for a signal;
//   wait-dialog  prints "dialog" and waits at the start dialog for a signal.
#include <cstdio>
#include <cstring>

#include <QTimer>

#include "app/ProgramBody.h"
#include "app/Startup.h"
#include "main_window/Main.h"
#include "platform/forms/MessageBox.h"
#include "platform/wordprocessor/view/PageView.h"
#include "start_dialog/StartDialog.h"

namespace {

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void pressStartAndReport() {
    Form2->Button1->click();
    const auto* view = qobject_cast<wordprocessor::PageView*>(Form1->OleContainer->View());
    std::printf("shown %d\n", view ? view->pageCount() : 0);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    app::Startup startup(argc, argv);
    int code = 0;
    {
        app::ProgramBody body(startup.server());
        // A message box would wait for a click nobody gives; its text is printed.
        forms::SetMessageSink([](const QString& text) { std::printf("message %s\n", qPrintable(text)); });
        body.CreateForms();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!Form2->isVisible())
                return;
            poll.stop();
            if (std::strcmp(mode, "quit") == 0) {
                Form2->Button2->click();
            } else if (std::strcmp(mode, "close") == 0) {
                pressStartAndReport();
                Form1->close();
            } else if (std::strcmp(mode, "wait") == 0) {
                pressStartAndReport();
            } else {
                say("dialog");
            }
        });
        poll.start(10);
        code = body.Run();
    }
    return startup.finish(code);
}
