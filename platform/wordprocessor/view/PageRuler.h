#pragma once

#include <QWidget>

#include "platform/wordprocessor/view/PageView.h"

namespace wordprocessor {

// The grey around the pages, under the ruler too.
inline const QColor kViewBackground(0xAB, 0xAB, 0xAB);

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
