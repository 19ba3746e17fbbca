#include "main_window/Main.h"

#include "automation/PrintOutArguments.h"
#include "automation/WordAutomation.h"
#include "main_window/ContainerStream.h"
#include "main_window/Document.h"
#include "platform/forms/ComponentClasses.h"
#include "platform/forms/Focus.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Printers.h"

TForm1* Form1 = nullptr;

namespace {
// The container is a component class of the OLE layer; forms may name it
// once this translation unit, which every program with a main window links,
// has registered it.
const bool containerRegistered = [] {
    forms::RegisterComponentClass<ole::TOleContainer>(QStringLiteral("TOleContainer"));
    return true;
}();
}  // namespace

TForm1::TForm1()
    : forms::TForm(QStringLiteral("TForm1")),
      Panel1(Component<forms::TPanel>("Panel1")),
      Panel2(Component<forms::TPanel>("Panel2")),
      Label1(Component<QLabel>("Label1")),
      ComboBox1(Component<QComboBox>("ComboBox1")),
      RadioGroup1(Component<forms::TRadioGroup>("RadioGroup1")),
      Edit1(Component<QLineEdit>("Edit1")),
      CheckBox1(Component<QCheckBox>("CheckBox1")),
      Button1(Component<QPushButton>("Button1")),
      Panel3(Component<forms::TPanel>("Panel3")),
      OleContainer(Component<ole::TOleContainer>("OleContainer")) {
    (void)containerRegistered;
}

void TForm1::OleContainerRun() {
    PresentDocument();
    FillPrinterList();
    forms::SetFocus(ComboBox1);
}

void TForm1::FormShow(QObject*) {
    if (ShowStartDialog)
        ShowStartDialog();
}

void TForm1::FormResize(QObject*) {
    // While the window is hidden or behind the modal start dialog it cannot
    // take the focus; a resize then has nothing to move.
    if (!forms::AcceptsInput(OleContainer) || !forms::AcceptsInput(ComboBox1))
        return;
    forms::SetFocus(OleContainer);
    forms::SetFocus(ComboBox1);
}

void TForm1::PresentDocument() {
    std::optional<resources::ResourceStream> document = mainwindow::FindDocument();
    if (!document)
        return;
    {
        // Both streams go when this block is left, whether loading succeeded or not.
        resources::MemoryStream stream;
        mainwindow::WriteContainerStream(*document, stream);
        OleContainer->LoadFromStream(stream);
    }
    OleContainer->DoVerb(ole::TOleContainer::VerbShow);
    automation::HideRulers(*OleContainer->OleObject().toDispatch());
    automation::FitPageWidth(*OleContainer->OleObject().toDispatch());
    automation::DisableAlerts(*OleContainer->OleObject().toDispatch());
}

void TForm1::FillPrinterList() {
    // Read afresh: a second Start must not list every printer twice.
    ComboBox1->clear();
    for (const QString& name : forms::Printer().Printers)
        ComboBox1->addItem(name);
    // The user picks the printer; a preselected one would print unasked-for.
    ComboBox1->setCurrentIndex(-1);
}

void TForm1::Button1Click(QObject*) {
    if (ComboBox1->currentIndex() < 0) {
        forms::ShowMessage(QStringLiteral("Выберите принтер!"));
        return;
    }
    if (RadioGroup1->ItemIndex() < 0) {
        forms::ShowMessage(QStringLiteral("Выберите страницы для печати!"));
        return;
    }
    // The printer is set on every press, so that the job goes where the list
    // shows even if something else changed the word processor's choice since.
    automation::SelectPrinter(*OleContainer->OleObject().toDispatch(), ComboBox1->currentText().toStdU16String());
    automation::PrintOut(*OleContainer->OleObject().toDispatch(),
                         automation::PrintOutArguments(RadioGroup1->ItemIndex(), Edit1->text().toStdU16String(),
                                                       CheckBox1->isChecked()));
}
