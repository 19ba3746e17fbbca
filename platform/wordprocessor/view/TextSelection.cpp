#include "platform/wordprocessor/view/TextSelection.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace wordprocessor {

namespace {

// Where a match begins and ends, inside its first and last rectangles, so
// that the engine puts the selection's ends at the match's first and last
// characters.
QPoint startOf(const QRect& r) { return {r.left() + 1, r.center().y()}; }
QPoint endOf(const QRect& r) { return {r.right() - 1, r.center().y()}; }

// The place of `what` in `text` nearest to `near`; -1 when it is not there.
int nearestOccurrence(const QString& text, const QString& what, int near) {
    if (what.isEmpty() || near < 0)
        return -1;
    int best = -1;
    for (int at = text.indexOf(what); at >= 0; at = text.indexOf(what, at + 1)) {
        if (best < 0 || std::abs(at - near) < std::abs(best - near))
            best = at;
        if (at > near)
            break;
    }
    return best;
}

}  // namespace

// Hands the engine's reports, which come on its thread, to the selection on
// its own, for as long as the selection lives. The receiver is read only
// under the lock that its destructor takes to clear it.
struct TextSelection::Relay {
    std::mutex mutex;
    TextSelection* receiver = nullptr;

    template <class F>
    void send(F f) {
        std::lock_guard lock(mutex);
        if (receiver)
            QMetaObject::invokeMethod(
                receiver, [r = receiver, f = std::move(f)]() mutable { f(*r); }, Qt::QueuedConnection);
    }
};

TextSelection::TextSelection(std::shared_ptr<EngineDocument> document, QObject* parent)
    : QObject(parent),
      document_(std::move(document)),
      documentText_(document_->text()),
      relay_(std::make_shared<Relay>()) {
    relay_->receiver = this;
    document_->setEvents(DocumentEvents{
        [relay = relay_](std::vector<QRect> rects) {
            relay->send([rects = std::move(rects)](TextSelection& r) mutable { r.takeSelection(std::move(rects)); });
        },
        [relay = relay_](QString text, std::vector<std::vector<QRect>> matches) {
            relay->send([text = std::move(text), matches = std::move(matches)](TextSelection& r) mutable {
                r.takeSearch(text, std::move(matches));
            });
        },
    });
}

TextSelection::~TextSelection() {
    std::lock_guard lock(relay_->mutex);
    relay_->receiver = nullptr;
}

void TextSelection::post(std::function<void(EngineDocument&)> call) {
    queue_.post([document = document_, call = std::move(call)] { call(*document); });
}

void TextSelection::dropKeyboardRange() {
    if (!keyboardRange_)
        return;
    keyboardRange_.reset();
    rects_.clear();
    selectedText_.clear();
    emit changed();
}

// X11's primary selection, which a middle click pastes elsewhere.
void TextSelection::offerForPaste() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!selectedText_.isEmpty() && clipboard->supportsSelection())
        clipboard->setText(selectedText_, QClipboard::Selection);
}

void TextSelection::selectRange(int begin, int end) {
    if (begin > end)
        std::swap(begin, end);
    const int length = static_cast<int>(documentText_.size());
    begin = std::clamp(begin, 0, length);
    end = std::clamp(end, 0, length);
    // The engine's selection goes, or a copy would take it.
    if (!keyboardRange_ && (!rects_.empty() || current_ >= 0))
        post([](EngineDocument& d) { d.clearSelection(); });
    current_ = -1;
    if (begin == end) {
        keyboardRange_.reset();
        rects_.clear();
        selectedText_.clear();
    } else {
        keyboardRange_ = std::pair{begin, end};
        rects_ = places_.rangeRects(begin, end);
        selectedText_ = documentText_.mid(begin, end - begin);
        offerForPaste();
    }
    emit changed();
}

void TextSelection::beginAt(QPoint twips) {
    dropKeyboardRange();
    dragging_ = true;
    current_ = -1;
    post([twips](EngineDocument& d) { d.selectFrom(twips); });
}

void TextSelection::extendTo(QPoint twips) {
    {
        std::lock_guard lock(extendMutex_);
        const bool waiting = extendTo_.has_value();
        extendTo_ = twips;
        if (waiting)
            return;
    }
    post([this](EngineDocument& d) {
        QPoint to;
        {
            std::lock_guard lock(extendMutex_);
            to = *extendTo_;
            extendTo_.reset();
        }
        d.selectTo(to);
    });
}

void TextSelection::endDrag() {
    dragging_ = false;
    readSelectedText();
}

void TextSelection::selectUnit(QPoint twips, EngineDocument::TextUnit unit) {
    dropKeyboardRange();
    current_ = -1;
    post([twips, unit](EngineDocument& d) { d.selectUnit(twips, unit); });
}

void TextSelection::selectAll() {
    dropKeyboardRange();
    current_ = -1;
    post([](EngineDocument& d) { d.selectAll(); });
}

void TextSelection::copy() {
    if (keyboardRange_) {
        auto* data = new QMimeData;
        data->setText(selectedText_);
        QGuiApplication::clipboard()->setMimeData(data);
        // As the engine's copy does: later, so that whoever asked for it
        // hears of it in the same way.
        QMetaObject::invokeMethod(this, &TextSelection::copied, Qt::QueuedConnection);
        return;
    }
    post([this](EngineDocument& d) {
        SelectedText selected = d.selectedText(true);
        QMetaObject::invokeMethod(
            this,
            [this, selected = std::move(selected)] {
                if (!selected.plain.isEmpty()) {
                    auto* data = new QMimeData;
                    data->setText(selected.plain);
                    if (!selected.html.isEmpty())
                        data->setHtml(selected.html);
                    QGuiApplication::clipboard()->setMimeData(data);
                }
                emit copied();
            },
            Qt::QueuedConnection);
    });
}

void TextSelection::takeSelection(std::vector<QRect> rects) {
    // The engine's own selection cleared for a keyboard one.
    if (keyboardRange_ && rects.empty())
        return;
    keyboardRange_.reset();
    rects_ = std::move(rects);
    selectedText_.clear();
    if (!dragging_)
        readSelectedText();
    emit changed();
}

void TextSelection::readSelectedText() {
    // Once the selection has settled, not at every step of a drag: reading
    // it out costs the engine a copy of the selection.
    if (rects_.empty() || current_ >= 0)
        return;
    post([this](EngineDocument& d) {
        QString text = d.selectedText(false).plain;
        QMetaObject::invokeMethod(
            this,
            [this, text = std::move(text)] {
                selectedText_ = text;
                offerForPaste();
                emit changed();
            },
            Qt::QueuedConnection);
    });
}

void TextSelection::placeText() {
    // A second time in case the first answer was cut short (a timeout), but
    // not at every later chance for a document whose words never pair.
    constexpr int kAttempts = 2;
    if (placing_ || !places_.empty() || placeAttempts_ == kAttempts)
        return;
    placing_ = true;
    ++placeAttempts_;
    post([this](EngineDocument& d) {
        TextPlaces places(documentText_, d.wordRectangles());
        QMetaObject::invokeMethod(
            this,
            [this, places = std::move(places)]() mutable {
                places_ = std::move(places);
                placing_ = false;
                emit changed();
            },
            Qt::QueuedConnection);
    });
}

void TextSelection::find(const QString& text) {
    findText_ = text;
    matches_.clear();
    current_ = -1;
    pendingSteps_ = 0;
    if (text.isEmpty()) {
        endFind();
        return;
    }
    findState_ = FindState::Searching;
    emit findUpdated();
    post([text](EngineDocument& d) { d.findAll(text); });
}

void TextSelection::takeSearch(const QString& text, std::vector<std::vector<QRect>> matches) {
    // A search the user has typed past, or closed.
    if (findState_ != FindState::Searching || text != findText_)
        return;
    matches_ = std::move(matches);
    findState_ = matches_.empty() ? FindState::NotFound : FindState::Found;
    if (matches_.empty()) {
        emit changed();
        emit findUpdated();
    } else {
        goToMatch(std::exchange(pendingSteps_, 0));
    }
}

void TextSelection::step(int by) {
    if (findState_ == FindState::Searching) {
        pendingSteps_ += by;
        return;
    }
    goToMatch(current_ + by);
}

void TextSelection::goToMatch(int index) {
    if (matches_.empty())
        return;
    dropKeyboardRange();
    const int count = static_cast<int>(matches_.size());
    current_ = ((index % count) + count) % count;
    const std::vector<QRect>& match = matches_[static_cast<std::size_t>(current_)];
    post([from = startOf(match.front()), to = endOf(match.back())](EngineDocument& d) {
        d.selectFrom(from);
        d.selectTo(to);
    });
    emit changed();
    emit findUpdated();
    emit currentMatchChanged(current_);
}

void TextSelection::endFind() {
    const bool hadSelection = current_ >= 0 || !rects_.empty();
    findText_.clear();
    findState_ = FindState::Idle;
    pendingSteps_ = 0;
    matches_.clear();
    current_ = -1;
    // The selection drawn stays the engine's last report until the engine
    // reports it gone: the engine does not repeat a report that equals its
    // last one, so a selection cleared here but made again there before it
    // reported would never be drawn.
    if (hadSelection)
        post([](EngineDocument& d) { d.clearSelection(); });
    emit changed();
    emit findUpdated();
}

std::optional<std::pair<int, int>> TextSelection::textRange() const {
    if (keyboardRange_)
        return keyboardRange_;
    if (current_ >= 0) {
        // The engine finds matches in the order of the text it reads out.
        int at = -1;
        for (int i = 0; i <= current_; ++i) {
            at = documentText_.indexOf(findText_, at + 1, Qt::CaseInsensitive);
            if (at < 0)
                return std::nullopt;
        }
        return std::pair{at, at + static_cast<int>(findText_.size())};
    }
    const int first = selectedText_.isEmpty() ? -1 : static_cast<int>(documentText_.indexOf(selectedText_));
    const auto from = [this](int at) { return std::pair{at, at + static_cast<int>(selectedText_.size())}; };
    // Text that stands in one place only is there; the geometry below is
    // for text that recurs, and costs every selected rectangle a look at
    // every word.
    if (first >= 0 && documentText_.indexOf(selectedText_, first + 1) < 0)
        return from(first);
    if (!places_.empty() && !rects_.empty()) {
        const auto [begin, end] = places_.rangeOf(rects_);
        // Where the selected text stands nearest to where the rectangles put
        // it: exact, where a character's share of its word is an estimate.
        if (const int at = nearestOccurrence(documentText_, selectedText_, begin); at >= 0)
            return from(at);
        if (begin >= 0 && begin < end)
            return std::pair{begin, end};
    }
    // Without the places of the words: the first place the selected text
    // stands, exact for a selection of everything or of text that occurs once.
    if (first < 0)
        return std::nullopt;
    return from(first);
}

}  // namespace wordprocessor
