/*
 * Checks that Qt's built-in texts show in Russian once the Qt translations are loaded. A timer
 * polls for the modal box opened by askToTurnOver, records its Ok and Cancel texts and presses
 * Cancel, so the blocking call returns false. A line edit's standard context menu is then checked
 * for the Russian "Cut" entry in place of the English one.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/forms/QtTranslations.h"
#include "platform/wordprocessor/objects/TurnOverPrompt.h"

// Qt's own texts, which the program never writes itself, speak Russian.
TEST(QtTranslations, StandardButtonsAndContextMenusAreRussian) {
    ASSERT_TRUE(forms::LoadQtTranslations()) << "qt6-translations-l10n is installed";
    EXPECT_TRUE(forms::LoadQtTranslations()) << "a second call is harmless";

    QStringList buttons;
    // askToTurnOver blocks in the box's own event loop, and the timer still fires inside that
    // loop, which lets the test answer the box.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        buttons << box->button(QMessageBox::Ok)->text() << box->button(QMessageBox::Cancel)->text();
        box->button(QMessageBox::Cancel)->click();
    });
    poll.start(10);
    EXPECT_FALSE(wordprocessor::askToTurnOver(nullptr, QStringLiteral("A4"))) << "Cancel stops";
    EXPECT_EQ(buttons, QStringList({QStringLiteral("OK"), QStringLiteral("Отмена")}));

    QLineEdit edit(QStringLiteral("текст"));
    // The caller owns the menu that createStandardContextMenu returns, so unique_ptr deletes it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            items << action->text();
    const QString texts = items.join(u' ');
    EXPECT_TRUE(texts.contains(QStringLiteral("&Вырезать"))) << texts.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Cu&t")));
}
