#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <exception>
#include <memory>

#include "platform/forms/Form.h"

class QApplication;

namespace forms {

class KeysForModal;

// The application object: it owns the forms, knows the main form (the first
// one created), runs the message loop and is the one place where exceptions
// that escape an event handler are shown.
class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();

    // Creates a form of class T into `reference`; the first form created
    // becomes the main form. The reference is set before the form's events
    // are bound, so handlers may rely on it.
    template <class T>
    void CreateForm(T*& reference) {
        reference = new T();
        Adopt(reference);
    }

    // Shows the main form and runs the loop until the main form closes.
    int Run();
    // Ends the loop (and any modal loop running inside it).
    void Terminate();

    TForm* MainForm() const { return mainForm_; }

    // The default exception handler: shows the exception's message in a plain
    // message box; the loop then goes on. Once the program is terminating it
    // shows nothing: the failure is of work given up on the way out, and a
    // box would only hold the exit up.
    void HandleException(const std::exception_ptr& error);

private:
    void Adopt(TForm* form);

    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<KeysForModal> keysForModal_;
    QList<QPointer<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
};

// The application object of this process, set while one exists.
TApplication* Application();

// Shows an exception to the user as DescribeError() words it, and logs it.
void ShowException(const std::exception_ptr& error);

}  // namespace forms
