#pragma once

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "Fixture.h"
#include "platform/wordprocessor/WordDocument.h"

namespace wptest {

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

    wordprocessor::WordDocument word{sharedPages5()};
    QWidget site;
    wordprocessor::PageView* view = nullptr;
    std::shared_ptr<ole::Dispatch> pane, zoom;
};

}  // namespace wptest
