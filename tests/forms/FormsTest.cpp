// The form framework on forms of its own: binding by name, the default
// exception handler, alignment and the radio group's empty choice.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/errors/Error.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Panel.h"
#include "platform/forms/RadioGroup.h"
#include "tests/support/ThrowsError.h"

namespace {

class TProbeForm : public forms::TForm {
    Q_OBJECT
public:
    TProbeForm() : forms::TForm(QStringLiteral("TProbeForm")) {}
    int clicks = 0;
    int resizes = 0;
    Q_INVOKABLE void ThrowingClick(QObject*) { throw moravel::Error(42, "Сбой в обработчике"); }
    Q_INVOKABLE void CountingClick(QObject*) { ++clicks; }
    Q_INVOKABLE void FormResize(QObject*) { ++resizes; }
};

// Handlers with the right names but nothing else: the resources must still be refused.
class TMissingHandlerForm : public forms::TForm {
    Q_OBJECT
public:
    TMissingHandlerForm() : forms::TForm(QStringLiteral("TMissingHandlerForm")) {}
    Q_INVOKABLE void Button1Click(QObject*) {}
};

class TUnknownEventForm : public forms::TForm {
    Q_OBJECT
public:
    TUnknownEventForm() : forms::TForm(QStringLiteral("TUnknownEventForm")) {}
    Q_INVOKABLE void Button1Click(QObject*) {}
};

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = forms::SetMessageSink([this](const QString& text) { messages.append(text); });
    }
    void TearDown() override { forms::SetMessageSink(previous_); }

    int argc_ = 1;
    char name_[6] = "forms";
    char* argv_[2] = {name_, nullptr};
    forms::TApplication application{argc_, argv_};
    QStringList messages;

private:
    forms::MessageSink previous_;
};

TEST_F(FormsTest, AnExceptionInAHandlerIsShownAndTheProgramGoesOn) {
    TProbeForm* form = nullptr;
    application.CreateForm(form);
    form->Show();
    auto* throwing = form->findChild<QPushButton*>("Throwing");
    auto* counting = form->findChild<QPushButton*>("Counting");

    QTest::mouseClick(throwing, Qt::LeftButton);
    QTest::mouseClick(counting, Qt::LeftButton);
    QTest::mouseClick(throwing, Qt::LeftButton);

    EXPECT_EQ(messages,
              QStringList({QString::fromUtf8("Сбой в обработчике"), QString::fromUtf8("Сбой в обработчике")}));
    EXPECT_EQ(form->clicks, 1);
    EXPECT_TRUE(form->isVisible());
}

// Outside the handlers that forms bind, Qt calls the program too: a timer,
// a focus handler, a future's watcher. What escapes there is shown all the
// same, and the program goes on.
TEST_F(FormsTest, AnExceptionFromATimerIsShownAndTheProgramGoesOn) {
    bool after = false;
    QTimer::singleShot(0, [] { throw moravel::Error(43, "Сбой в таймере"); });
    QTimer::singleShot(0, [&] { after = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return after; }));
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("Сбой в таймере")});
}

TEST_F(FormsTest, AMessageBoxShowsMarkupAsTheTextItIs) {
    // The real box this time, read while it is open, then closed.
    const forms::MessageSink sink = forms::SetMessageSink({});
    const QString text = QString::fromUtf8("Неверный номер страницы: «<h1 style=\"color:red\">BIG</h1><img src=x>»");
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* open = qobject_cast<QMessageBox*>(w); open && open->isVisible())
                box = open;
        ASSERT_NE(box, nullptr) << "no message box open";
        shown = box->text();
        format = box->textFormat();
        box->accept();
    });
    forms::ShowMessage(text);
    forms::SetMessageSink(sink);

    EXPECT_EQ(shown, text);
    EXPECT_EQ(format, Qt::PlainText);
}

// Creating a form whose resource binds badly fails, naming what is wrong.
template <class Form>
void expectBindingRefused(forms::TApplication& application, const char* named) {
    SCOPED_TRACE(named);
    Form* form = nullptr;
    EXPECT_TRUE(testing_support::throwsError([&] { application.CreateForm(form); },
                                             {.code = moravel::errc::Binding, .mentions = {named}}))
        << "the broken binding was accepted";
    delete form;
}

TEST_F(FormsTest, ABrokenBindingIsRefusedWhenTheFormIsCreated) {
    expectBindingRefused<TMissingHandlerForm>(application, "Button1Clack");
    expectBindingRefused<TUnknownEventForm>(application, "OnDblClick");
}

// Designer's plugins would load Qt Quick into every start of the program.
TEST_F(FormsTest, BuildingAFormLoadsNoDesignerPlugin) {
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    TProbeForm form;
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_FALSE(mapped.contains("/designer/")) << "a Designer plugin";
    EXPECT_FALSE(mapped.contains("libQt6Quick")) << "Qt Quick";
    EXPECT_EQ(QCoreApplication::libraryPaths(), libraryPaths) << "plugins are found as before";
}

TEST_F(FormsTest, AMissingFormResourceIsRefused) {
    EXPECT_TRUE(testing_support::throwsError([] { forms::TForm form(QStringLiteral("TNoSuchForm")); },
                                             {.code = moravel::errc::FormResource}))
        << "a form without a resource was built";
}

TEST_F(FormsTest, AlignedChildrenShareTheClientAreaAndFollowResizes) {
    TProbeForm* form = nullptr;
    application.CreateForm(form);
    form->Show();
    struct Expected {
        const char* name;
        QRect at300x200;
        QRect at500x400;
    };
    // Top takes the full width, Bottom the bottom strip, Left the left strip
    // of what remains, and Rest everything else, in declaration order.
    const Expected table[] = {
        {"Top", {0, 0, 300, 40}, {0, 0, 500, 40}},
        {"Left", {0, 40, 50, 130}, {0, 40, 50, 330}},
        {"Bottom", {0, 170, 300, 30}, {0, 370, 500, 30}},
        {"Rest", {50, 40, 250, 130}, {50, 40, 450, 330}},
    };
    for (const Expected& e : table)
        EXPECT_EQ(form->findChild<QWidget*>(e.name)->geometry(), e.at300x200) << e.name;
    const int resizesBefore = form->resizes;
    form->resize(500, 400);
    for (const Expected& e : table)
        EXPECT_EQ(form->findChild<QWidget*>(e.name)->geometry(), e.at500x400) << e.name;
    EXPECT_GT(form->resizes, resizesBefore);
}

TEST_F(FormsTest, ARadioGroupCanBeLeftWithNoChoice) {
    forms::TRadioGroup group;
    group.SetItems({"a", "b", "c"});
    group.resize(120, 90);
    group.show();
    EXPECT_EQ(group.ItemIndex(), -1);
    QTest::mouseClick(group.Button(2), Qt::LeftButton, {}, QPoint(6, group.Button(2)->height() / 2));
    EXPECT_EQ(group.ItemIndex(), 2);
    group.SetItemIndex(0);
    EXPECT_EQ(group.ItemIndex(), 0);
    EXPECT_FALSE(group.Button(2)->isChecked());
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(group.Button(i)->isChecked()) << i;
}

}  // namespace

#include "FormsTest.moc"
