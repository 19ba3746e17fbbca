// Input held while a window waits for its document: nothing acts early,
// nothing is lost, and it all arrives in the order the user gave it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

#include "platform/wordprocessor/view/HeldInput.h"

namespace {

using wordprocessor::HeldInput;

class HeldInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(button);
        auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), &window);
        find->setContext(Qt::WindowShortcut);
        QObject::connect(find, &QShortcut::activated, [this] { done.append("find"); });
        QObject::connect(button, &QPushButton::clicked, [this] { done.append("print:" + edit->text()); });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        // A window's shortcuts answer only while it is the active one.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }

    // What a user does at once: types a page, presses a shortcut and the
    // button, and clicks in another window.
    void actAtOnce() {
        QTest::keyClicks(edit, "2");
        QTest::keyClick(edit, Qt::Key_F, Qt::ControlModifier);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(&other, Qt::LeftButton);
    }

    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    QPushButton* button = new QPushButton("print", &window);
    QPushButton other{"other"};
    QStringList done;
    int otherClicks = 0;
};

TEST_F(HeldInputTest, InputWaitsAndIsThenCarriedOutInOrder) {
    QObject::connect(&other, &QPushButton::clicked, [this] { ++otherClicks; });
    HeldInput held(&window);
    actAtOnce();
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_TRUE(done.isEmpty()) << done.join(", ").toStdString();
    EXPECT_EQ(otherClicks, 1) << "another window is not held";

    held.release();
    EXPECT_EQ(done, (QStringList{"find", "print:2"}));

    // Released once: what comes now acts at once.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(done.size(), 3);
}

TEST_F(HeldInputTest, DiscardedOrDestroyedInputIsNeverCarriedOut) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "discarded");
        {
            HeldInput held(&window);
            actAtOnce();
            if (!destroy)
                held.discard();
        }
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(done, (QStringList{"print:"})) << "the window takes input again, and only the new click";
        done.clear();
    }
}

// Ctrl+F, then "mo", while the window waits: the find field that Ctrl+F
// opens gets the letters, and the printer list, which had the focus when
// they were typed, is not searched by them into choosing a printer.
TEST(HeldInputFocus, KeysAfterAHeldShortcutGoWhereItMovedTheFocus) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* printers = new QComboBox(&window);
    printers->addItems({"alpha", "moravel-lp"});
    printers->setCurrentIndex(-1);
    auto* field = new QLineEdit(&window);
    field->hide();
    layout->addWidget(printers);
    layout->addWidget(field);
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), &window);
    QObject::connect(find, &QShortcut::activated, [field] {
        field->show();
        field->setFocus();
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    printers->setFocus();

    HeldInput held(&window);
    QTest::keyClick(printers, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(printers, "mo");
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("ё"));
    QCoreApplication::sendEvent(printers, &composed);
    EXPECT_TRUE(field->isHidden()) << "nothing acts early";
    held.release();

    EXPECT_EQ(field->text(), QStringLiteral("moё"));
    EXPECT_EQ(printers->currentIndex(), -1) << "no printer chosen by keys meant for the find field";
}

}  // namespace
