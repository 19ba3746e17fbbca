#include "platform/wordprocessor/view/AccessibleText.h"

#include <QAccessibleWidget>
#include <QApplication>

#include "platform/wordprocessor/view/AccessibleTables.h"
#include "platform/wordprocessor/view/DocumentCaret.h"
#include "platform/wordprocessor/view/PageView.h"
#include "platform/wordprocessor/view/PlacedLinesText.h"
#include "platform/wordprocessor/view/TextSelection.h"

namespace wordprocessor {

namespace {

// The document is read-only, and the selection is the user's: what a screen
// reader asks to change here is left as it is.
class PageViewAccessible : public QAccessibleWidget, public PlacedLinesText {
public:
    explicit PageViewAccessible(PageView* view)
        : QAccessibleWidget(view, QAccessible::Document), tables_(*this, *view) {}

    // The view's widgets, then the document's tables.
    int childCount() const override { return QAccessibleWidget::childCount() + tables_.count(); }
    QAccessibleInterface* child(int index) const override {
        const int widgets = QAccessibleWidget::childCount();
        return index < widgets ? QAccessibleWidget::child(index) : tables_.table(index - widgets);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const int table = tables_.indexOf(child);
        return table >= 0 ? QAccessibleWidget::childCount() + table : QAccessibleWidget::indexOfChild(child);
    }

    // The cell of a table the caret at `position` is in, or null; and
    // whether that is another than the caret was in when last told.
    std::pair<bool, QAccessibleInterface*> caretCell(int position) {
        QAccessibleInterface* cell = tables_.cellAt(position);
        return {std::exchange(caretCell_, cell) != cell, cell};
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && view()->accessibleName().isEmpty())
            return QStringLiteral("Документ");
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.selectableText = true;
        s.multiLine = true;
        return s;
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (const auto range = selectionRange(); range && index == 0) {
            *start = range->first;
            *end = range->second;
        }
    }
    int selectionCount() const override { return selectionRange() ? 1 : 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override {
        if (view()->hasDocument() && view()->caret().on())
            return view()->caret().position();
        const auto range = selectionRange();
        return range ? range->second : 0;
    }
    // A screen reader's own moves (say-all, its structural navigation)
    // take the caret along.
    void setCursorPosition(int position) override {
        if (view()->hasDocument())
            view()->caret().setPosition(position);
    }
    QString text(int start, int end) const override {
        const QString& all = document();
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(document().size()); }
    // Screen coordinates; empty, or -1, before the places of the words are known.
    QRect characterRect(int offset) const override {
        const QRect twips = places().characterRect(offset);
        if (twips.isEmpty())
            return {};
        const QRect inViewport = view()->viewportRectOf(twips).toAlignedRect();
        return inViewport.translated(view()->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inViewport = view()->viewport()->mapFromGlobal(point);
        if (places().empty() || !view()->viewport()->rect().contains(inViewport))
            return -1;
        return places().characterAt(view()->documentPointAt(inViewport));
    }
    void scrollToSubstring(int start, int end) override {
        std::vector<QRect> area;
        for (int i = std::max(start, 0); i < end && i < characterCount(); ++i)
            if (const QRect r = places().characterRect(i); !r.isEmpty())
                area.push_back(r);
        view()->bringIntoView(area);
    }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    const TextPlaces& placesOfWords() const override { return places(); }
    std::pair<int, int> span() const override { return {0, characterCount()}; }

    PageView* view() const { return static_cast<PageView*>(widget()); }

    mutable AccessibleTables tables_;
    QAccessibleInterface* caretCell_ = nullptr;  // the cell the caret was last told in
    // Until the document has come the view reads as empty.
    const QString& document() const {
        static const QString none;
        return view()->hasDocument() ? view()->textSelection().documentText() : none;
    }
    const TextPlaces& places() const {
        static const TextPlaces none;
        return view()->hasDocument() ? view()->textSelection().places() : none;
    }
    std::optional<std::pair<int, int>> selectionRange() const {
        if (!view()->hasDocument())
            return std::nullopt;
        return view()->textSelection().textRange();
    }
};

QAccessibleInterface* pageViewFactory(const QString&, QObject* object) {
    auto* view = qobject_cast<PageView*>(object);
    return view && view->isWidgetType() ? new PageViewAccessible(view) : nullptr;
}

// A screen reader that starts while a document is shown.
class PlaceWordsOnActivation : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        if (!active)
            return;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* view = qobject_cast<PageView*>(widget); view && view->hasDocument())
                view->textSelection().placeText();
    }
};

}  // namespace

void AccessibleText::install() {
    static PlaceWordsOnActivation observer;
    static const bool installed =
        (QAccessible::installFactory(pageViewFactory), QAccessible::installActivationObserver(&observer), true);
    (void)installed;
}

AccessibleText::AccessibleText(PageView& view, TextSelection& text) : QObject(&view), view_(view), text_(text) {
    connect(&text, &TextSelection::changed, this, &AccessibleText::announceSelection);
    // Only for a screen reader, and once the first pages are on screen:
    // placing the words holds the engine for a fifth of a second.
    connect(&view, &PageView::visibleAreaDrawn, this, [this] {
        if (QAccessible::isActive())
            text_.placeText();
    });
}

void AccessibleText::announceCaret(PageView& view, int position) {
    if (!QAccessible::isActive())
        return;
    auto* document = dynamic_cast<PageViewAccessible*>(QAccessible::queryAccessibleInterface(&view));
    if (!document)
        return;
    // In a table the caret is in a cell's text: coming into a cell, the
    // reader hears the cell and its column; within it, the line. Out of
    // the table, the document has it again.
    const auto [entered, cell] = document->caretCell(position);
    if (entered) {
        QAccessibleEvent focus(cell ? cell : document, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    if (cell) {
        QAccessibleTextCursorEvent moved(cell, cell->textInterface()->cursorPosition());
        QAccessible::updateAccessibility(&moved);
    } else {
        QAccessibleTextCursorEvent moved(&view, position);
        QAccessible::updateAccessibility(&moved);
    }
}

void AccessibleText::announceSelection() {
    if (!QAccessible::isActive())
        return;
    const auto range = text_.textRange();
    QAccessibleTextSelectionEvent selectionEvent(&view_, range ? range->first : 0, range ? range->second : 0);
    QAccessible::updateAccessibility(&selectionEvent);
}

}  // namespace wordprocessor
