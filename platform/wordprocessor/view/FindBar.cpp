/*
 * A find bar that floats in the top right corner of the view's viewport and searches through the
 * TextSelection it is given. Each edit restarts a single-shot pause timer, and its timeout hands
 * the field's text to the selection's find(). The selection's findUpdated signal drives
 * showState(), which rewrites the counter, its accessible name and the field's colour, and enables
 * the arrows only when there is a match. Next and previous first run any search still waiting out
 * the pause. Event filters on the viewport and the field keep the bar in its corner and take
 * Enter, Shift+Enter and Esc.
 */
#include "platform/wordprocessor/view/FindBar.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include "platform/wordprocessor/view/TextSelection.h"

namespace wordprocessor {

namespace {

// The field's base colour while the search finds nothing.
const QColor kNotFound(0xff, 0xd7, 0xd7);
// Space between the bar and the view's right edge.
constexpr int kMargin = 16;

// Tab focus only, so a click on one of these buttons leaves the focus in the field and the user
// can keep typing.
QToolButton* button(QWidget* parent, const QString& name, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setAccessibleName(name);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

}  // namespace

FindBar::FindBar(TextSelection& selection, QAbstractScrollArea& view)
    : QFrame(&view),
      selection_(selection),
      view_(view),
      viewport_(view.viewport()),
      field_(new QLineEdit(this)),
      previous_(button(this, QStringLiteral("Предыдущее совпадение"), QStringLiteral("Предыдущее (Shift+F3)"))),
      next_(button(this, QStringLiteral("Следующее совпадение"), QStringLiteral("Следующее (F3)"))),
      counter_(new QLabel(this)),
      close_(button(this, QStringLiteral("Закрыть поиск"), QStringLiteral("Закрыть (Esc)"))),
      pause_(new QTimer(this)) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setAccessibleName(QStringLiteral("Поиск в таблице"));
    field_->setPlaceholderText(QStringLiteral("Найти в таблице"));
    field_->setAccessibleName(QStringLiteral("Найти в таблице"));
    field_->setClearButtonEnabled(false);
    // Room for about two dozen average characters of search text.
    field_->setMinimumWidth(fontMetrics().averageCharWidth() * 24);
    // The field's key presses pass through eventFilter() first, so Enter and Esc are taken before
    // the line edit sees them.
    field_->installEventFilter(this);
    previous_->setArrowType(Qt::UpArrow);
    next_->setArrowType(Qt::DownArrow);
    close_->setText(QStringLiteral("✕"));
    // The counter is never narrower than its not-found text.
    counter_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Не найдено")));
    counter_->setAlignment(Qt::AlignCenter);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    row->addWidget(field_);
    row->addWidget(previous_);
    row->addWidget(next_);
    row->addWidget(counter_);
    row->addWidget(close_);

    pause_->setSingleShot(true);
    // A coarse timer may fire up to a twentieth late: 10 ms more to wait.
    pause_->setTimerType(Qt::PreciseTimer);
    pause_->setInterval(kPauseMs);
    connect(pause_, &QTimer::timeout, this, &FindBar::searchNow);
    // start() on a running timer restarts it, so the search runs kPauseMs after the last edit, not
    // after the first.
    connect(field_, &QLineEdit::textEdited, pause_, qOverload<>(&QTimer::start));
    connect(previous_, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(next_, &QToolButton::clicked, this, &FindBar::findNext);
    connect(close_, &QToolButton::clicked, this, &FindBar::close);
    connect(&selection_, &TextSelection::findUpdated, this, &FindBar::showState);

    // The viewport has its new size by the time it is told, the view not yet.
    viewport_->installEventFilter(this);
    // Hidden until open(); showState() sets the counter and buttons for whatever the selection
    // holds now.
    hide();
    showState();
}

void FindBar::open() {
    place();
    show();
    raise();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
    // Only an Idle selection is searched again, so reopening over a result or a search still
    // running keeps it.
    if (!field_->text().isEmpty() && selection_.findState() == TextSelection::FindState::Idle)
        searchNow();
}

void FindBar::close() {
    // Stopped first, or a pending search would start after the bar is gone.
    pause_->stop();
    hide();
    selection_.endFind();
    view_.setFocus(Qt::OtherFocusReason);
}

void FindBar::findNext() {
    // Enter or F3 before the pause is over searches at once and still goes
    // on to the next match, as it would once the search had come back.
    if (pause_->isActive())
        searchNow();
    selection_.findNext();
}

void FindBar::findPrevious() {
    if (pause_->isActive())
        searchNow();
    selection_.findPrevious();
}

void FindBar::searchNow() {
    // Also stops the pause when called from open(), findNext() or findPrevious(), so the same text
    // is not searched twice.
    pause_->stop();
    selection_.find(field_->text());
}

void FindBar::showState() {
    QString text, name;
    switch (selection_.findState()) {
    case TextSelection::FindState::Found:
        // currentMatch() counts from zero: match 0 of 12 reads «1 из 12».
        text = QStringLiteral("%1 из %2").arg(selection_.currentMatch() + 1).arg(selection_.matches().size());
        name = QStringLiteral("Совпадение %1").arg(text);
        break;
    case TextSelection::FindState::NotFound:
        text = name = QStringLiteral("Не найдено");
        break;
    // The counter stays empty while searching; only its accessible name tells.
    case TextSelection::FindState::Searching:
        name = QStringLiteral("Идёт поиск");
        break;
    case TextSelection::FindState::Idle:
        name = QStringLiteral("Совпадений нет");
        break;
    }
    counter_->setText(text);
    counter_->setAccessibleName(name);
    // Taken fresh from the parent each time, so the not-found colour goes away as soon as the
    // state changes.
    QPalette palette = field_->parentWidget()->palette();
    if (selection_.findState() == TextSelection::FindState::NotFound)
        palette.setColor(QPalette::Base, kNotFound);
    field_->setPalette(palette);
    const bool found = selection_.findState() == TextSelection::FindState::Found;
    previous_->setEnabled(found);
    next_->setEnabled(found);
}

void FindBar::place() {
    adjustSize();
    const QRect area = viewport_->geometry();
    // Right-aligned with kMargin to spare, in the view's coordinates. With the viewport at 0..799
    // and the bar 300 wide, x is 800 − 300 − 16 = 484; a bar wider than the viewport keeps its
    // left edge.
    move(std::max(area.left(), area.right() + 1 - width() - kMargin), area.top());
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    // Not returned here: the resize still reaches the viewport.
    if (watched == viewport_ && event->type() == QEvent::Resize)
        place();
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Returning true keeps Enter out of the line edit.
            shift ? findPrevious() : findNext();
            return true;
        case Qt::Key_Escape:
            close();
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void FindBar::keyPressEvent(QKeyEvent* event) {
    // Esc while a button, not the field, has the focus.
    if (event->key() == Qt::Key_Escape)
        return close();
    QFrame::keyPressEvent(event);
}

}  // namespace wordprocessor
