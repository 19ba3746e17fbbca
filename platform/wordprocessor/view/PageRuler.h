#pragma once

#include <QWidget>

#include "platform/wordprocessor/view/PageView.h"

namespace wordprocessor {

// The horizontal ruler above the pages, in centimetres of the page under the
// top of the window.
class PageView::Ruler : public QWidget {
public:
    static constexpr int kHeight = 22;
    explicit Ruler(PageView* view) : QWidget(view), view_(view) {}
    // Over the top edge of the view's viewport, while it is shown.
    void place();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The page under the top of the window, or the one below the gap there.
    int page() const;

    PageView* view_;
};

}  // namespace wordprocessor
