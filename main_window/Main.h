#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "platform/forms/Form.h"
#include "platform/forms/Panel.h"
#include "platform/forms/RadioGroup.h"
#include "platform/ole/OleContainer.h"

// The main window: the printing controls above, the document below.
class TForm1 : public forms::TForm {
    Q_OBJECT
public:
    TForm1();

    forms::TPanel* const Panel1;
    forms::TPanel* const Panel2;
    QLabel* const Label1;
    QComboBox* const ComboBox1;
    forms::TRadioGroup* const RadioGroup1;
    QLineEdit* const Edit1;
    QCheckBox* const CheckBox1;
    QPushButton* const Button1;
    forms::TPanel* const Panel3;
    ole::TOleContainer* const OleContainer;

    // Presents the document and prepares printing; Start leads here.
    void OleContainerRun();

    // Shows the start dialog. The main window does not know the dialog; the
    // program body sets this when it creates both.
    std::function<void()> ShowStartDialog;

    Q_INVOKABLE void FormShow(QObject* Sender);
    Q_INVOKABLE void FormResize(QObject* Sender);
    Q_INVOKABLE void Button1Click(QObject* Sender);

private:
    void PresentDocument();
    void FillPrinterList();
};

extern TForm1* Form1;
