#pragma once

#include <QObject>

namespace wordprocessor {

class PageView;
class TextSelection;

// A view's text as assistive technology reads it: a document whose text, in
// reading order, is the engine's, whose selection is the user's selection or
// the current match, and where each character stands once the engine has
// placed the words. Made with the view's selection, as the view's child.
class AccessibleText : public QObject {
public:
    // Makes every page view known to assistive technology as such a
    // document. Once per process; later calls do nothing.
    static void install();
    // Tells assistive technology that the caret of `view` is now at
    // `position`, and, when it has gone into another cell of a table, that
    // cell first, so that a reader says which column it is in.
    static void announceCaret(PageView& view, int position);

    AccessibleText(PageView& view, TextSelection& text);

private:
    void announceSelection();

    PageView& view_;
    TextSelection& text_;
};

}  // namespace wordprocessor
