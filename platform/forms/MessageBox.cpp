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

void ShowMessage(const QString& text) {
    if (sink()) {
        sink()(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

MessageSink SetMessageSink(MessageSink next) {
    MessageSink previous = std::move(sink());
    sink() = std::move(next);
    return previous;
}

}  // namespace forms
