/*
 * Creates both forms, the main one first, and joins them through lambdas that read the global
 * forms when run.
 */
#include "app/Windows.h"

#include "main_window/Main.h"
#include "start_dialog/StartDialog.h"

namespace app {

void CreateWindows(forms::TApplication& application) {
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    Form1->ShowStartDialog = [] { Form2->ShowModal(); };
    Form2->OnStart = [] { Form1->OleContainerRun(); };
}

}  // namespace app
