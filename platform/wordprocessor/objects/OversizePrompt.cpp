/*
 * Asks what to do with pages larger than any paper the printer has, returning the chosen Oversize
 * or nothing on cancel. oversizeQuestionText builds the words from an OversizeQuestion.
 * askAboutOversize calls a prompt installed through setOversizePrompt if there is one; otherwise
 * it shows a modal box with two choices and Cancel, putting on each choice's button a picture of
 * the sheets that choice would print when the question can make that PDF.
 */
#include "platform/wordprocessor/objects/OversizePrompt.h"

#include <QIcon>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "platform/wordprocessor/printing/SheetPreview.h"

namespace wordprocessor {

using moravel::printing::Oversize;

namespace {

// Starts empty, so the real box is shown until setOversizePrompt installs something.
OversizePrompt& replacement() {
    static OversizePrompt prompt;
    return prompt;
}

// Joins the numbers in the order given: {3, 5, 7} becomes "3, 5, 7"; an empty list gives empty
// text.
QString pageList(const std::vector<int>& pages) {
    QStringList numbers;
    for (int page : pages)
        numbers << QString::number(page);
    return numbers.join(QStringLiteral(", "));
}

// A printer's name is one word to the reader: a message box that wraps
// "A4-Only" after its hyphen shows a name that does not exist.
QString unbroken(const QString& name) {
    // Spaces become no-break spaces, and a word joiner follows each hyphen, slash, underscore or
    // dot, so "A4-Only" cannot break at any point.
    QString text;
    for (const QChar c : name) {
        if (c == QLatin1Char(' ')) {
            text += QChar(0x00A0);
            continue;
        }
        text += c;
        if (c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('_') || c == QLatin1Char('.'))
            text += QChar(0x2060);  // word joiner: no break here
    }
    return text;
}

// Anything of 100 or more reads as full size; 97 reads as nearly full size with "97 %".
QString cutScale(int percent) {
    return percent >= 100 ? QStringLiteral("в натуральную величину")
                          : QStringLiteral("почти в натуральную величину, %1 %").arg(percent);
}

// The sheets side by side, each with its edge drawn, as paper on a desk.
QPixmap sheetsPicture(const std::vector<std::uint8_t>& pdf, int height, double pixelRatio) {
    const std::vector<QImage> sheets = moravel::printing::previewSheets(pdf, height, pixelRatio);
    // With no sheets the picture is null, and showSheets leaves that button without an icon.
    if (sheets.empty())
        return {};
    constexpr int Gap = 6;
    // Each sheet adds its width plus a gap, and the last gap is taken off again. The extra pixel
    // makes room for the right and bottom edge lines: two sheets 68 wide give 148 - 6 + 1 = 143.
    int width = 0;
    for (const QImage& sheet : sheets)
        width += static_cast<int>(sheet.deviceIndependentSize().width()) + Gap;
    // Sized in device pixels and then given the ratio, so the painter draws in device-independent
    // units.
    QPixmap picture(QSize(width - Gap + 1, height + 1) * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QPointF at(0, 0);
    for (const QImage& sheet : sheets) {
        painter.drawImage(at, sheet);
        painter.setPen(QPen(Qt::darkGray, 1));
        painter.drawRect(QRectF(at, sheet.deviceIndependentSize()));
        at.rx() += sheet.deviceIndependentSize().width() + Gap;
    }
    return picture;
}

void showSheets(QPushButton* button, const std::vector<std::uint8_t>& pdf) {
    constexpr int Height = 96;
    const QPixmap picture = sheetsPicture(pdf, Height, button->devicePixelRatioF());
    if (picture.isNull())
        return;
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.deviceIndependentSize().toSize());
}

}  // namespace

QString oversizeQuestionText(const OversizeQuestion& question) {
    // A single page picks the singular sentences.
    const bool one = question.pages.size() == 1;
    const QString printer = QStringLiteral("«%1»").arg(unbroken(QString::fromStdString(question.printer)));
    const QString paper = QString::fromStdString(question.pagePaper);
    const QString what = one ? QStringLiteral("Страница %1 (формат %2) больше любой бумаги принтера %3.")
                             : QStringLiteral("Страницы %1 (формат %2) больше любой бумаги принтера %3.");
    const QString how = one ? QStringLiteral(
                                  "Напечатать её на двух листах A4 %1 (листы склеиваются по общей полосе) "
                                  "или уменьшить до одного листа A4, %2 %?")
                            : QStringLiteral(
                                  "Напечатать каждую на двух листах A4 %1 (листы склеиваются по общей полосе) "
                                  "или уменьшить каждую до одного листа A4, %2 %?");
    // In `what`, %1 takes the page list, %2 the paper and %3 the printer. In `how`, %1 takes the
    // cut scale and then %2 the fitted percent; the "%?" after %2 is plain text.
    return what.arg(pageList(question.pages), paper, printer) + QStringLiteral("\n\n") +
           how.arg(cutScale(question.twoSheetsPercent)).arg(question.fittedPercent);
}

std::optional<Oversize> askAboutOversize(QWidget* parent, const OversizeQuestion& question) {
    // An installed prompt answers instead, and no box is built.
    if (const OversizePrompt& prompt = replacement())
        return prompt(parent, question);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Страница больше бумаги"), oversizeQuestionText(question),
                    QMessageBox::NoButton, parent);
    // Keeps the printer name and paper from being read as rich text.
    box.setTextFormat(Qt::PlainText);
    QPushButton* twoSheets = box.addButton(QStringLiteral("На двух листах A4"), QMessageBox::AcceptRole);
    QPushButton* fit = box.addButton(QStringLiteral("Уменьшить до A4"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    // Each call assembles a whole PDF, so this is done only when the question can make one.
    if (question.sheetsPdf) {
        showSheets(twoSheets, question.sheetsPdf(Oversize::TwoSheets));
        showSheets(fit, question.sheetsPdf(Oversize::Fit));
    }
    box.setDefaultButton(twoSheets);
    box.setEscapeButton(cancel);
    box.exec();
    // Closing the box goes to the escape button, which is Cancel, so that ends in nullopt.
    if (box.clickedButton() == twoSheets)
        return Oversize::TwoSheets;
    if (box.clickedButton() == fit)
        return Oversize::Fit;
    return std::nullopt;
}

OversizePrompt setOversizePrompt(OversizePrompt prompt) {
    // Moves the old prompt out before installing the new one; an empty prompt brings back the real
    // box.
    OversizePrompt previous = std::move(replacement());
    replacement() = std::move(prompt);
    return previous;
}

}  // namespace wordprocessor
