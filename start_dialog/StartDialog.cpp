#include "start_dialog/StartDialog.h"

#include "platform/forms/Application.h"

TForm2* Form2 = nullptr;

TForm2::TForm2()
    : forms::TForm(QStringLiteral("TForm2")),
      Panel1(Component<forms::TPanel>("Panel1")),
      Image2(Component<QLabel>("Image2")),
      Label3(Component<QLabel>("Label3")),
      Button2(Component<QPushButton>("Button2")),
      Button1(Component<QPushButton>("Button1")) {}

void TForm2::showEvent(QShowEvent* event) {
    forms::TForm::showEvent(event);
    // The dialog opens on Start, so that Enter starts.
    Button1->setFocus(Qt::OtherFocusReason);
}

void TForm2::Button1Click(QObject*) {
    // Start acts once per showing: a second one already on its way when the
    // dialog closed (a quick double Enter) would present the document anew
    // and throw away the first, its load and the input held for it.
    if (!isVisible())
        return;
    Close();
    // Called from inside the handler, so that a failure to present the
    // document reaches the default handler like any handler's own.
    if (OnStart)
        OnStart();
}

void TForm2::Button2Click(QObject*) {
    Close();
    // Closing the main form ends the program.
    if (forms::TApplication* application = forms::Application(); application && application->MainForm())
        application->MainForm()->Close();
}

void TForm2::FormKeyDown(QObject*, quint16& Key, Qt::KeyboardModifiers) {
    if (Key == forms::VK_RETURN) {
        Button1->click();
        Key = 0;  // handled: the default button must not start a second time
    }
}
