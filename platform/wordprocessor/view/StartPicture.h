#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QPoint>

#include "platform/wordprocessor/view/FirstView.h"
#include "platform/wordprocessor/view/SavedView.h"

namespace wordprocessor {

class PageView;

// A view's first view after Start as a picture: on screen in place of the
// live view until that is drawn, even before the document has come, and the
// live one saved once for the next Start. FirstView decides; this tells it
// how the view is, and draws and takes the pictures.
class StartPicture : public QObject {
public:
    // `renderFailed` tells whether the view's current state failed to render.
    StartPicture(PageView& view, std::function<bool()> renderFailed);

    // The view saves its first complete view of the document with this
    // digest in `views`, and shows the one saved there, if one was saved for
    // exactly this view.
    void use(SavedViews views, QByteArray documentDigest);
    // Whether the last paint showed the picture.
    bool showing() const { return showing_; }
    // Whether the view is being drawn into a picture to save.
    bool saving() const { return saving_; }

    // The view's layout has put it where it is now: the position the
    // picture stands for, until the view moves. Before the document comes,
    // the scroll bar stands where the picture's stood.
    void laidOut();
    // Paints the picture if it stands for what the view shows now; returns
    // whether it did.
    bool paint();
    // The document has come: scrolls the view to where the picture standing
    // in for it was taken, if one does, and returns whether it did.
    bool scrollToPicture();
    // No document will come.
    void drop();

private:
    void save();
    void standInScrollBar();
    FirstView::State state() const;
    QPoint scroll() const;

    PageView& view_;
    std::function<bool()> renderFailed_;
    std::optional<FirstView> firstView_;
    QPoint layoutScroll_;
    bool showing_ = false;
    bool saving_ = false;
};

}  // namespace wordprocessor
