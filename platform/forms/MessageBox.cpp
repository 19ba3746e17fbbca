#include "platform/forms/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace forms {
namespace {
MessageSink& sink() {
    static MessageSink current;
    return current;
}
}  // namespace

void ShowMessage(const QString& text, const QString& details) {
    if (sink()) {
        sink()(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // The text quotes what came from outside: page lists as typed, printer
    // names CUPS may have learnt from the network, the engine's and CUPS's own
    // words. Taken as markup, "<h1>" in a page list would set a headline.
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty())
        box.setDetailedText(details);
    box.exec();
}

MessageSink SetMessageSink(MessageSink next) {
    MessageSink previous = std::move(sink());
    sink() = std::move(next);
    return previous;
}

}  // namespace forms
