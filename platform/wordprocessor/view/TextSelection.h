#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <QObject>
#include <QRect>
#include <QString>

#include "platform/wordprocessor/engine/Engine.h"
#include "platform/wordprocessor/view/EngineQueue.h"
#include "platform/wordprocessor/view/TextPlaces.h"

namespace wordprocessor {

// What the user has found and selected in a read-only document: the engine's
// own selection and search, asked for off the user interface thread and
// reported back as rectangles in twips. A found match becomes the selection,
// so that it is what Ctrl+C copies and what a screen reader is told.
class TextSelection : public QObject {
    Q_OBJECT

public:
    explicit TextSelection(std::shared_ptr<EngineDocument> document, QObject* parent = nullptr);
    // Waits for a call into the engine in progress.
    ~TextSelection() override;

    // Selecting. A drag begins at a point and is extended to each new one;
    // only the latest point waits its turn, so a fast drag never queues up.
    void beginAt(QPoint twips);
    void extendTo(QPoint twips);
    void endDrag();
    void selectUnit(QPoint twips, EngineDocument::TextUnit unit);
    void selectAll();
    // Selects the text from `begin` to `end` as the caret has gone over it,
    // drawn where places() puts it; begin == end selects nothing.
    void selectRange(int begin, int end);
    // Puts the selection on the clipboard as plain text, and as HTML when
    // the engine gives it; copied() follows.
    void copy();
    const std::vector<QRect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }

    // Finding: every match is found at once, the first becomes the current
    // one, and the next and the previous wrap around. A step asked for while
    // the search is still under way is taken once its matches come, as it
    // would have been had the user waited for them.
    void find(const QString& text);
    void findNext() { step(+1); }
    void findPrevious() { step(-1); }
    // Clears the matches and the selection.
    void endFind();
    enum class FindState { Idle, Searching, Found, NotFound };
    FindState findState() const { return findState_; }
    const std::vector<std::vector<QRect>>& matches() const { return matches_; }
    int currentMatch() const { return current_; }
    const QString& findText() const { return findText_; }

    // The selection as a range of the document's text (begin, end), for
    // assistive technology; empty when nothing is selected or the selected
    // text is not known yet.
    std::optional<std::pair<int, int>> textRange() const;
    const QString& documentText() const { return documentText_; }
    // Read when asked: only assistive technology needs them.
    std::vector<DocumentTable> tables() const { return document_->tables(); }
    // Asks the engine where the document's words stand; until the
    // answer comes, places() is empty. For assistive technology only: the
    // engine's search for every word takes a fifth of a second.
    void placeText();
    const TextPlaces& places() const { return places_; }
    // Whether the engine is being asked where the words stand.
    bool placing() const { return placing_; }

signals:
    // The rectangles to draw have changed.
    void changed();
    // A search has ended, or the current match has moved.
    void findUpdated();
    // The match the user moved to, to be brought into view.
    void currentMatchChanged(int index);
    void copied();

private:
    void post(std::function<void(EngineDocument&)> call);
    void takeSelection(std::vector<QRect> rects);
    void takeSearch(const QString& text, std::vector<std::vector<QRect>> matches);
    void goToMatch(int index);
    void step(int by);
    void readSelectedText();
    void dropKeyboardRange();
    void offerForPaste() const;

    std::shared_ptr<EngineDocument> document_;
    QString documentText_;
    TextPlaces places_;
    bool placing_ = false;
    int placeAttempts_ = 0;
    // Where the engine's reports go; the view's end of it is cut when this
    // object goes, as the engine may report on its own thread at any time.
    struct Relay;
    std::shared_ptr<Relay> relay_;

    std::vector<QRect> rects_;
    QString selectedText_;  // plain text of rects_, once read
    // Set while the selection is one made from the keyboard: then it is this
    // program's, not the engine's.
    std::optional<std::pair<int, int>> keyboardRange_;
    bool dragging_ = false;
    std::mutex extendMutex_;
    std::optional<QPoint> extendTo_;  // the latest point of a drag, not yet sent

    QString findText_;
    FindState findState_ = FindState::Idle;
    std::vector<std::vector<QRect>> matches_;
    int current_ = -1;
    int pendingSteps_ = 0;  // next (+) and previous (-) asked for while searching

    EngineQueue queue_;  // last: destroyed first, while the rest still stands
};

}  // namespace wordprocessor
