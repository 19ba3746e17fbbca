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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PageView* view_;
};

}  // namespace wordprocessor
