#include "platform/forms/Application.h"

#include <QApplication>
#include <QWidget>

#include "platform/errors/LateFailure.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/Form.h"
#include "platform/forms/GuardedApplication.h"
#include "platform/forms/KeysForModal.h"
#include "platform/forms/MessageBox.h"
#include "platform/log/Log.h"

namespace forms {
namespace {
TApplication* current = nullptr;

// The print system's and the print plan's codes lie below the HRESULTs
// (platform/errors/ErrorCodes.h); everything else reached the user through the
// container or an automation call.
const QLoggingCategory& categoryOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const moravel::Error& e) {
        if (e.code() >= 0x0100 && e.code() < 0x80000000u)
            return moravelPrint();
    } catch (...) {
    }
    return moravelOle();
}

}  // namespace

TApplication* Application() { return current; }

TApplication::TApplication(int& argc, char** argv) {
    if (QApplication::instance() == nullptr)
        qt_ = std::make_unique<GuardedApplication>(argc, argv);
    keysForModal_ = std::make_unique<KeysForModal>();
    current = this;
    moravel::lateFailureHandler() = [this](const std::exception_ptr& error) { HandleException(error); };
}

TApplication::~TApplication() {
    // Forms are owned here; a dialog may already have gone with the window it
    // belongs to, hence the guarded pointers.
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        delete it->data();
    moravel::lateFailureHandler() = nullptr;
    current = nullptr;
}

void TApplication::Initialize() { QApplication::setQuitOnLastWindowClosed(false); }

void TApplication::Adopt(TForm* form) {
    forms_.append(form);
    if (!mainForm_) {
        mainForm_ = form;
        form->MarkAsMainForm();
    }
    form->Loaded();
}

int TApplication::Run() {
    if (!mainForm_)
        return 0;
    mainForm_->Show();
    return QApplication::exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    QApplication::exit(0);
}

void ShowException(const std::exception_ptr& error) {
    const ErrorReport report = DescribeError(error);
    qCWarning(categoryOf(error)).noquote() << "shown:" << report.text << "|" << report.details;
    ShowMessage(report.text, report.details);
}

void TApplication::HandleException(const std::exception_ptr& error) {
    if (!terminated_)
        ShowException(error);
}

}  // namespace forms
