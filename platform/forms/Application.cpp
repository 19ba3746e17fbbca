#include "platform/forms/Application.h"

#include <QApplication>
#include <QWidget>

#include "platform/forms/Form.h"
#include "platform/forms/MessageBox.h"

namespace forms {
namespace {
TApplication* current = nullptr;

}  // namespace

TApplication* Application() { return current; }

TApplication::TApplication(int& argc, char** argv) {
    if (QApplication::instance() == nullptr)
        qt_ = std::make_unique<QApplication>(argc, argv);
    current = this;
}

TApplication::~TApplication() {
    // Forms are owned here; a dialog may already have gone with the window it
    // belongs to, hence the guarded pointers.
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        delete it->data();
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

QString ExceptionMessage(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

void TApplication::HandleException(std::exception_ptr error) {
    if (!terminated_)
        ShowMessage(ExceptionMessage(error));
}

}  // namespace forms
