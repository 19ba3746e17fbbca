#pragma once

#include <QFrame>

class QAbstractScrollArea;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;

namespace wordprocessor {

class TextSelection;

// The small bar over the top edge of the page view that finds text as the
// user types: a field, the previous and next match, a counter («3 из 12» or
// «Не найдено») and a close button. Enter and Shift+Enter go to the next and
// the previous match, Esc closes the bar and clears the highlights.
class FindBar : public QFrame {
    Q_OBJECT

public:
    // How long typing must pause before the search starts.
    static constexpr int kPauseMs = 200;

    FindBar(TextSelection& selection, QAbstractScrollArea& view);

    // Shows the bar with its text selected, and searches again for it.
    void open();
    // Hides the bar, ends the search and gives the focus back to the view.
    void close();
    void findNext();
    void findPrevious();

    QLineEdit* field() const { return field_; }
    QLabel* counter() const { return counter_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void searchNow();
    void showState();
    void place();

    TextSelection& selection_;
    QAbstractScrollArea& view_;
    // Kept apart from view_: the viewport's events still come while the view
    // is being destroyed, when it may no longer be asked for its viewport.
    QWidget* const viewport_;
    QLineEdit* field_;
    QToolButton* previous_;
    QToolButton* next_;
    QLabel* counter_;
    QToolButton* close_;
    QTimer* pause_;
};

}  // namespace wordprocessor
