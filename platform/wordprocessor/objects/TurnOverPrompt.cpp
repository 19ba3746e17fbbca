/*
 * Between the two passes of manual duplex, asks the user to turn the printed stack over. A prompt
 * installed through setDuplexPrompt answers instead of the box when one is set.
 */
#include "platform/wordprocessor/objects/TurnOverPrompt.h"

#include <QMessageBox>

namespace wordprocessor {
namespace {

DuplexPrompt& replacement() {
    static DuplexPrompt prompt;
    return prompt;
}

}  // namespace

bool askToTurnOver(QWidget* parent, const QString& paper) {
    if (const DuplexPrompt& prompt = replacement())
        return prompt(parent, paper);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Печать вручную на обеих сторонах"),
                    QStringLiteral("Выньте отпечатанные листы %1, переверните стопку и положите её обратно "
                                   "в лоток с бумагой %1. Затем нажмите OK, чтобы напечатать оборотные стороны.")
                        .arg(paper),
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Ok);
    // Only OK goes on; Cancel or closing the box returns false.
    return box.exec() == QMessageBox::Ok;
}

DuplexPrompt setDuplexPrompt(DuplexPrompt prompt) {
    // Returns the old prompt so the caller can put it back afterwards.
    DuplexPrompt previous = std::move(replacement());
    replacement() = std::move(prompt);
    return previous;
}

}  // namespace wordprocessor
