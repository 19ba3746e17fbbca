#include "platform/wordprocessor/objects/OversizePrompt.h"

#include <QMessageBox>
#include <QPushButton>

namespace wordprocessor {

using moravel::printing::Oversize;

namespace {

OversizePrompt& replacement() {
    static OversizePrompt prompt;
    return prompt;
}

QString pageList(const std::vector<int>& pages) {
    QStringList numbers;
    for (int page : pages)
        numbers << QString::number(page);
    return numbers.join(QStringLiteral(", "));
}

}  // namespace

QString oversizeQuestionText(const OversizeQuestion& question) {
    const bool one = question.pages.size() == 1;
    const QString printer = QStringLiteral("«%1»").arg(QString::fromStdString(question.printer));
    const QString paper = QString::fromStdString(question.pagePaper);
    const QString what = one ? QStringLiteral("Страница %1 (формат %2) больше любой бумаги принтера %3.")
                             : QStringLiteral("Страницы %1 (формат %2) больше любой бумаги принтера %3.");
    const QString how = one ? QStringLiteral(
                                  "Напечатать её на двух листах A4 в натуральную величину (листы склеиваются по "
                                  "общей полосе) или уменьшить до одного листа A4?")
                            : QStringLiteral(
                                  "Напечатать каждую на двух листах A4 в натуральную величину (листы склеиваются по "
                                  "общей полосе) или уменьшить каждую до одного листа A4?");
    return what.arg(pageList(question.pages), paper, printer) + QStringLiteral("\n\n") + how;
}

std::optional<Oversize> askAboutOversize(QWidget* parent, const OversizeQuestion& question) {
    if (const OversizePrompt& prompt = replacement())
        return prompt(parent, question);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Страница больше бумаги"), oversizeQuestionText(question),
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* twoSheets = box.addButton(QStringLiteral("На двух листах A4"), QMessageBox::AcceptRole);
    QPushButton* fit = box.addButton(QStringLiteral("Уменьшить до A4"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(twoSheets);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == twoSheets)
        return Oversize::TwoSheets;
    if (box.clickedButton() == fit)
        return Oversize::Fit;
    return std::nullopt;
}

OversizePrompt setOversizePrompt(OversizePrompt prompt) {
    OversizePrompt previous = std::move(replacement());
    replacement() = std::move(prompt);
    return previous;
}

}  // namespace wordprocessor
