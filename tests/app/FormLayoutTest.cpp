// Both windows as built from the real form resources, against the design:
// each component's class, parent, place, size and text, then the settings
// that are not geometry.
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "main_window/Main.h"
#include "start_dialog/StartDialog.h"
#include "tests/support/Program.h"

namespace {

// One row of the design: the component's form and object name, its class as Qt's meta-object
// reports it, its parent's object name, its geometry in parent coordinates, and its text.
struct Designed {
    const char* form;
    const char* name;
    const char* className;
    const char* parent;
    QRect geometry;  // labels size themselves to their text: only their place counts
    // Null where no text is compared. For a label it also means the whole geometry is compared, as
    // for Image2, which shows a picture.
    const char* text;
};

// Panel1 and Button1 occur under both forms, so a row is identified by its form together with its
// name. Form1 has ten rows and Form2 seven.
const Designed designed[] = {
    {"Form1", "Panel1", "forms::TPanel", "Form1", {0, 0, 726, 520}, nullptr},
    {"Form1", "Panel2", "forms::TPanel", "Panel1", {1, 1, 724, 144}, nullptr},
    {"Form1", "Label1", "QLabel", "Panel2", {8, 8, 102, 13}, "Выберите принтер: "},
    {"Form1", "ComboBox1", "QComboBox", "Panel2", {116, 5, 221, 21}, nullptr},
    {"Form1", "RadioGroup1", "forms::TRadioGroup", "Panel2", {8, 32, 169, 105}, "Страницы"},
    {"Form1", "Edit1", "QLineEdit", "Panel2", {76, 70, 85, 21}, ""},
    {"Form1", "CheckBox1", "QCheckBox", "Panel2", {200, 40, 145, 17}, "двусторонняя печать"},
    {"Form1", "Button1", "QPushButton", "Panel2", {200, 113, 497, 25}, " Щелкните сюда, чтобы начать печатать"},
    {"Form1", "Panel3", "forms::TPanel", "Panel1", {1, 145, 724, 374}, nullptr},
    {"Form1", "OleContainer", "ole::TOleContainer", "Panel3", {1, 1, 722, 372}, nullptr},
    {"Form2", "Panel1", "forms::TPanel", "Form2", {0, 0, 617, 304}, nullptr},
    {"Form2", "Image2", "QLabel", "Panel1", {8, 7, 368, 42}, nullptr},
    {"Form2", "Label3", "QLabel", "Panel1", {64, 71, 478, 45}, "MODAL VERBS GRAPHICS"},
    {"Form2", "Label8", "QLabel", "Panel1", {64, 138, 471, 25}, "Для принтера формата А4 - маленькая Таблица"},
    {"Form2", "Label9", "QLabel", "Panel1", {64, 169, 453, 25}, "Для принтера формата А3 - большая Таблица"},
    {"Form2", "Button2", "QPushButton", "Panel1", {532, 264, 75, 25}, "Quit"},
    {"Form2", "Button1", "QPushButton", "Panel1", {432, 264, 75, 25}, "Start"},
};

// Casts are tried in this order, so a check box's text comes from the QAbstractButton branch. A
// widget of none of these classes gives an empty string, and a row that names text for it then
// fails.
QString textOf(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (auto* group = qobject_cast<const QGroupBox*>(w))
        return group->title();
    return {};
}

// Builds both windows through the program harness, then checks each row against the widget of that
// name under its form.
TEST(FormLayout, EveryComponentIsWhereItWasDesigned) {
    testing_support::Program program;
    for (const Designed& d : designed) {
        SCOPED_TRACE(std::string(d.form) + "." + d.name);
        // Any form name other than "Form1" is taken to be Form2.
        QWidget* form = std::string(d.form) == "Form1" ? static_cast<QWidget*>(Form1) : Form2;
        const QList<QWidget*> matches = form->findChildren<QWidget*>(d.name);
        // A name missing under the form, or given to two of its descendants, stops the test at
        // that row, since the checks below need exactly one widget.
        ASSERT_EQ(matches.size(), 1);
        const QWidget* w = matches.front();
        EXPECT_STREQ(w->metaObject()->className(), d.className);
        EXPECT_EQ(w->parentWidget()->objectName(), d.parent);
        // Only labels that have text skip the size check and compare their position alone.
        if (qobject_cast<const QLabel*>(w) && d.text) {
            EXPECT_EQ(w->pos(), d.geometry.topLeft());
        } else {
            EXPECT_EQ(w->geometry(), d.geometry);
        }
        if (d.text) {
            EXPECT_EQ(textOf(w), QString::fromUtf8(d.text));
        }
    }
    // Nothing beyond the design.
    for (QWidget* form : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2)}) {
        // For each descendant, adds the form's rows whose name equals the widget's. A widget named
        // like no row adds nothing, so the total matches the form's row count (seven for Form2)
        // only when each designed name is met exactly once.
        int named = 0;
        for (const QWidget* w : form->findChildren<QWidget*>())
            named += std::count_if(std::begin(designed), std::end(designed), [&](const Designed& d) {
                // The form is compared as well as the name, or Form2's Button1 would also count a
                // row of Form1.
                return w->objectName() == d.name && form->objectName() == d.form;
            });
        EXPECT_EQ(named, std::count_if(std::begin(designed), std::end(designed),
                                       [&](const Designed& d) { return form->objectName() == d.form; }));
    }
}

// Checks the settings that geometry does not show: window size, title and font, starting
// selections, tab order, and the dialog's fixed frame.
TEST(FormLayout, TheWindowsHaveTheirDesignedSettings) {
    testing_support::Program program;
    // The main window.
    EXPECT_EQ(Form1->size(), QSize(726, 520));
    EXPECT_EQ(Form1->windowTitle(), QString::fromUtf8("Таблицы всех английских модальных глаголов - автор Орвиндар"));
    EXPECT_EQ(Form1->font().family(), "Tahoma");
    EXPECT_EQ(Form1->font().pixelSize(), 11);
    EXPECT_FALSE(Form1->ComboBox1->isEditable());
    // -1: the window opens with no printer chosen.
    EXPECT_EQ(Form1->ComboBox1->currentIndex(), -1);
    EXPECT_EQ(Form1->RadioGroup1->Items(),
              QStringList({QString::fromUtf8("все"), QString::fromUtf8("номера"), QString::fromUtf8("только нечетные"),
                           QString::fromUtf8("только четные")}));
    // Likewise no page choice is selected at first.
    EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), -1);
    EXPECT_TRUE(Form1->Edit1->isEnabled());
    EXPECT_FALSE(Form1->CheckBox1->isChecked());
    EXPECT_EQ(Form1->OleContainer->AutoActivate(), "aaGetFocus");
    // Tab order: printer, pages, numbers, duplex, print, document.
    QList<QWidget*> chain;
    // Walks the focus chain from the printer list and keeps only widgets reachable by Tab, up to
    // the nine expected. Each of the four radio buttons counts on its own. A chain that closes
    // after fewer comes back to ComboBox1 and repeats it, so the comparison fails.
    for (QWidget* w = Form1->ComboBox1; chain.size() < 9; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            chain.append(w);
    const QList<QWidget*> expected{Form1->ComboBox1,
                                   Form1->RadioGroup1->Button(0),
                                   Form1->RadioGroup1->Button(1),
                                   Form1->RadioGroup1->Button(2),
                                   Form1->RadioGroup1->Button(3),
                                   Form1->Edit1,
                                   Form1->CheckBox1,
                                   Form1->Button1,
                                   Form1->OleContainer};
    EXPECT_EQ(chain, expected);

    // The start dialog: fixed, without caption buttons, Start by default.
    EXPECT_EQ(Form2->size(), QSize(617, 304));
    // Equal minimum and maximum sizes keep the dialog from being resized.
    EXPECT_EQ(Form2->minimumSize(), Form2->maximumSize());
    EXPECT_EQ(Form2->windowTitle(),
              QString::fromUtf8("2 Таблицы всех английских модальных глаголов для предварительного просмотра"));
    const Qt::WindowFlags flags = Form2->windowFlags();
    // None of the system menu, close, minimize or maximize hints may be set.
    EXPECT_FALSE(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
    EXPECT_TRUE(Form2->Button1->isDefault());
    EXPECT_FALSE(Form2->Button2->isDefault());
    // Tab moves from Quit to Start.
    EXPECT_EQ(Form2->Button2->nextInFocusChain(), Form2->Button1) << "Quit, then Start";
    EXPECT_EQ(Form2->Label3->font().pixelSize(), 37);
    EXPECT_TRUE(Form2->Label3->font().bold());
    EXPECT_EQ(Form2->findChild<QLabel*>("Label8")->font().pixelSize(), 21);
    // The 363 by 41 picture sits centered in its 368 by 42 label.
    EXPECT_EQ(Form2->Image2->pixmap().size(), QSize(363, 41));
    EXPECT_EQ(Form2->Image2->alignment(), Qt::AlignCenter);
}

// What a screen reader says of each control, read through Qt's accessibility
// interface, as the accessibility bus would carry it.
TEST(FormLayout, EveryControlHasANameAndEveryWindowItsRole) {
    // Built after the program harness, which creates Form1 and Form2 that the table below reads.
    testing_support::Program program;
    struct Spoken {
        QWidget* widget;
        const char* name;
        QAccessible::Role role;
    };
    const Spoken spoken[] = {
        {Form1, "Таблицы всех английских модальных глаголов - автор Орвиндар", QAccessible::Window},
        {Form1->findChild<QLabel*>("Label1"), "Выберите принтер: ", QAccessible::StaticText},
        {Form1->ComboBox1, "Выберите принтер", QAccessible::ComboBox},
        {Form1->RadioGroup1, "Страницы", QAccessible::Grouping},
        {Form1->RadioGroup1->Button(0), "все", QAccessible::RadioButton},
        {Form1->RadioGroup1->Button(3), "только четные", QAccessible::RadioButton},
        {Form1->Edit1, "Номера страниц", QAccessible::EditableText},
        {Form1->CheckBox1, "двусторонняя печать", QAccessible::CheckBox},
        {Form1->Button1, " Щелкните сюда, чтобы начать печатать", QAccessible::Button},
        {Form1->OleContainer, "Документ", QAccessible::Client},
        {Form2, "2 Таблицы всех английских модальных глаголов для предварительного просмотра", QAccessible::Dialog},
        {Form2->Image2, "MORAVEL — English grammar tables", QAccessible::Graphic},
        {Form2->Label3, "MODAL VERBS GRAPHICS", QAccessible::StaticText},
        {Form2->Button1, "Start", QAccessible::Button},
        {Form2->Button2, "Quit", QAccessible::Button},
    };
    // For each listed widget, the name and role that Qt's accessibility interface reports.
    for (const Spoken& s : spoken) {
        SCOPED_TRACE(s.widget->objectName().toStdString());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(s.widget);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(s.name));
        EXPECT_EQ(a->role(), s.role);
    }
    // And nothing that the user reaches or reads in the windows goes unnamed
    // (a combo box's list is its own popup window).
    for (QWidget* form : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2)})
        for (QWidget* w : form->findChildren<QWidget*>()) {
            // Tab-reachable widgets and labels must have a name. The window check leaves out
            // descendants shown in a popup window of their own, such as the combo box's list.
            const bool control = (w->focusPolicy() & Qt::TabFocus) || qobject_cast<QLabel*>(w);
            if (control && w->window() == form) {
                EXPECT_FALSE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty())
                    << form->objectName().toStdString() << "." << w->objectName().toStdString() << " ("
                    << w->metaObject()->className() << ")";
            }
        }
}

// The printer list as the accessibility bus carries it: its name, its value
// and the value as text (which Orca reads), from no printers to one chosen.
TEST(FormLayout, ThePrinterListSaysWhatItShowsAndWhenItIsEmpty) {
    // Fills the real printer list of Form1 for each case and reads what assistive technology gets.
    testing_support::Program program;
    QComboBox* list = Form1->ComboBox1;
    struct Shown {
        const char* state;
        QStringList printers;
        int chosen;
        const char* name;
        const char* value;
    };
    // The name stays "Выберите принтер" until a printer is chosen and then becomes that printer.
    // The value is "пусто" with no printers, and empty with printers but none chosen.
    const Shown cases[] = {
        {"no printers", {}, -1, "Выберите принтер", "пусто"},
        {"printers, none chosen", {"capture", "pdf-a"}, -1, "Выберите принтер", ""},
        {"a printer chosen", {"capture", "pdf-a"}, 1, "pdf-a", "pdf-a"},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.state);
        // Cleared first so that no case inherits the items or selection of the one before.
        list->clear();
        list->addItems(c.printers);
        list->setCurrentIndex(c.chosen);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::ComboBox);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(a->text(QAccessible::Value), QString::fromUtf8(c.value));
        QAccessibleTextInterface* text = a->textInterface();
        ASSERT_NE(text, nullptr);
        // The value as text, read over its whole length, must match the Value exactly.
        EXPECT_EQ(text->text(0, text->characterCount()), QString::fromUtf8(c.value));
        // Still a combo box to assistive technology: its list is its child,
        // and it can be opened.
        ASSERT_EQ(a->childCount(), 1);
        // The one child must be the list view itself.
        EXPECT_EQ(a->child(0)->object(), list->view());
        EXPECT_EQ(a->indexOfChild(a->child(0)), 0);
        // The list view has children only when there are printers to show.
        EXPECT_EQ(a->child(0)->childCount() > 0, !c.printers.isEmpty());
        // Assistive technology must be able to open the list.
        EXPECT_TRUE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    }
}

}  // namespace
