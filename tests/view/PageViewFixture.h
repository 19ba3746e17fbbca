#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "platform/wordprocessor/WordDocument.h"

namespace viewtest {

inline void put(ole::Dispatch& object, const std::u16string& name, ole::Variant value) {
    const auto ids = object.getIDsOfNames({name});
    object.invoke(ids[0], ole::DISPATCH_PROPERTYPUT, ole::DispParams{{}, {{ole::DISPID_PROPERTYPUT, value}}});
}

inline ole::Variant get(ole::Dispatch& object, const std::u16string& name) {
    const auto ids = object.getIDsOfNames({name});
    return object.invoke(ids[0], ole::DISPATCH_PROPERTYGET, {});
}

inline std::shared_ptr<ole::Dispatch> child(ole::Dispatch& object, const std::u16string& name) {
    return get(object, name).toDispatch();
}

// A mouse event at `at` in the viewport; a move carries no button of its own.
inline void mouse(QWidget* viewport, QEvent::Type type, QPoint at, Qt::MouseButtons held,
                  Qt::MouseButton button = Qt::MiddleButton) {
    QMouseEvent event(type, at, viewport->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Pixels of `area` darker than mid-grey: ink on the paper.
inline int darkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

// The document the page view tests show: the engine's, or one in its place.
// Each test program that uses the fixture defines it.
std::shared_ptr<wordprocessor::EngineDocument> pageViewDocument();

// A shown site with the document's view in it, driven through the object
// model as a script would, or with keys and the mouse as a user would.
class PageViewTest : public ::testing::Test {
protected:
    static constexpr int kWidestPage = 2;  // the A3 landscape page

    void SetUp() override {
        site.resize(800, 600);
        site.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&site));
        view = qobject_cast<wordprocessor::PageView*>(word.createView(&site));
        ASSERT_NE(view, nullptr);
        pane = child(*child(*word.document(), u"ActiveWindow"), u"ActivePane");
        zoom = child(*child(*pane, u"View"), u"Zoom");
    }

    int viewportWidth() const { return view->viewport()->width(); }
    QPoint scroll() const { return {view->horizontalScrollBar()->value(), view->verticalScrollBar()->value()}; }
    // Until everything in view is rendered sharp (and shown); false if that
    // never happens.
    bool waitUntilRendered() const {
        return QTest::qWaitFor([this] { return view->visibleAreaRendered(); }, 60000);
    }
    bool waitUntilIdle() const {
        return QTest::qWaitFor([this] { return !view->renderingPending(); }, 60000);
    }

    wordprocessor::WordDocument word{pageViewDocument()};
    QWidget site;
    wordprocessor::PageView* view = nullptr;
    std::shared_ptr<ole::Dispatch> pane, zoom;
};

}  // namespace viewtest
