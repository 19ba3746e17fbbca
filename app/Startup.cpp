#include "app/Startup.h"

#include "main_window/Main.h"
#include "platform/forms/Application.h"
#include "start_dialog/StartDialog.h"

namespace app {

int Run(int& argc, char** argv) {
    forms::TApplication application(argc, argv);
    try {
        application.Initialize();
        application.MainFormOnTaskbar = true;
        application.CreateForm(Form1);
        application.CreateForm(Form2);
    } catch (...) {
        // A form that cannot be built is a broken program: say why and stop.
        application.HandleException(std::current_exception());
        return 1;
    }
    return application.Run();
}

}  // namespace app
