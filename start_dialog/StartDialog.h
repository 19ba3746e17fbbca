#pragma once

#include <QLabel>
#include <QPushButton>
#include <functional>

#include "platform/forms/Form.h"
#include "platform/forms/Panel.h"

// The start dialog: the course banner, the edition's title and paper notes,
// and the two ways on: Start and Quit.
class TForm2 : public forms::TForm {
    Q_OBJECT
public:
    TForm2();

    forms::TPanel* const Panel1;
    QLabel* const Image2;
    QLabel* const Label3;
    QPushButton* const Button2;
    QPushButton* const Button1;

    // What Start leads to once the dialog has closed. The dialog does not
    // know the main window; the program body sets this when it creates both.
    std::function<void()> OnStart;

    Q_INVOKABLE void Button1Click(QObject* Sender);
    Q_INVOKABLE void Button2Click(QObject* Sender);
    Q_INVOKABLE void FormKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift);

protected:
    void showEvent(QShowEvent* event) override;
};

extern TForm2* Form2;
