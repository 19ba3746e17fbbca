/*
 * Exercises a word document's automation object model the way a script drives it, through name
 * lookup and invoke on dispatch objects. The get and put helpers resolve one member name to an ID
 * and call it as a reader or a setter. walk chains readers so the fixture can reach the pane, zoom
 * and application objects from the document. A table of property cases drives one test: defaults,
 * read-back, range and type refusal, and a refused value leaving the old one in place. Other tests
 * cover unknown and read-only members, object identity, settings made before and after a view
 * exists, and creation through the class registry.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "Fixture.h"
#include "platform/ole/AutomationError.h"
#include "platform/ole/ClassRegistry.h"
#include "platform/ole/Utf8.h"
#include "platform/wordprocessor/Server.h"
#include "platform/wordprocessor/WordDocument.h"
#include "tests/support/ThrowsError.h"

using ole::Variant;
using wordprocessor::PageView;
using wordprocessor::WordDocument;

using testing_support::throwsError;

namespace {

// Only the first ID is used because one name is asked for; the method and property-get flags
// together let the same call read a property or call a method that takes no arguments.
Variant get(ole::Dispatch& object, const std::u16string& name) {
    const auto ids = object.getIDsOfNames({name});
    return object.invoke(ids[0], ole::DISPATCH_METHOD | ole::DISPATCH_PROPERTYGET, {});
}

// The value goes in as the single named argument under the property-put dispid, which marks the
// call as a setter rather than a method call.
void put(ole::Dispatch& object, const std::u16string& name, Variant value) {
    const auto ids = object.getIDsOfNames({name});
    object.invoke(ids[0], ole::DISPATCH_PROPERTYPUT, ole::DispParams{{}, {{ole::DISPID_PROPERTYPUT, value}}});
}

// Each step replaces from with the object the named member returns; an empty path returns from
// unchanged.
std::shared_ptr<ole::Dispatch> walk(std::shared_ptr<ole::Dispatch> from, std::initializer_list<std::u16string> path) {
    for (const auto& name : path)
        from = get(*from, name).toDispatch();
    return from;
}

// Members are initialised in declaration order, so doc must stay above the objects walked from it,
// and pane above zoom.
class ObjectModel : public ::testing::Test {
protected:
    WordDocument word{wptest::sharedPages5()};
    std::shared_ptr<ole::Dispatch> doc = word.document();
    std::shared_ptr<ole::Dispatch> pane = walk(doc, {u"ActiveWindow", u"ActivePane"});
    std::shared_ptr<ole::Dispatch> zoom = walk(pane, {u"View", u"Zoom"});
    std::shared_ptr<ole::Dispatch> app = walk(doc, {u"Application"});

    // Any name other than Pane or Zoom yields the application object, so the Application cases
    // rely on this fallback.
    ole::Dispatch& objectNamed(const std::string& which) {
        if (which == "Pane")
            return *pane;
        if (which == "Zoom")
            return *zoom;
        return *app;
    }
};

struct PropertyCase {
    const char* object;
    std::u16string name;
    Variant defaultValue;
    std::vector<Variant> accepted;
    std::vector<std::int32_t> rejected;  // out of range: E_INVALIDARG
    Variant wrongType;
};

// The lists mark the ranges: Percentage takes 10 and 500 but refuses 9, 501 and 0; PageFit takes 0
// to 2 and refuses -1 and 3.
std::vector<PropertyCase> propertyCases() {
    return {
        {"Pane",
         u"DisplayRulers",
         Variant::fromBool(true),
         {Variant::fromBool(false), Variant::fromBool(true)},
         {},
         Variant::fromString(u"yes")},
        {"Zoom",
         u"PageFit",
         Variant::fromInt(0),
         {Variant::fromInt(2), Variant::fromInt(1), Variant::fromInt(0)},
         {-1, 3},
         Variant::fromBool(true)},
        {"Zoom",
         u"Percentage",
         Variant::fromInt(100),
         {Variant::fromInt(10), Variant::fromInt(500), Variant::fromInt(150)},
         {9, 501, 0},
         Variant::fromString(u"150")},
        {"Application",
         u"DisplayAlerts",
         Variant::fromBool(true),
         {Variant::fromBool(false), Variant::fromBool(true)},
         {},
         Variant::fromInt(0)},
    };
}

}  // namespace

TEST_F(ObjectModel, PropertiesReadBackWhatWasPut) {
    for (const PropertyCase& c : propertyCases()) {
        SCOPED_TRACE(c.object + std::string(".") + ole::toUtf8(c.name));
        ole::Dispatch& object = objectNamed(c.object);
        EXPECT_EQ(get(object, c.name), c.defaultValue);
        for (const Variant& v : c.accepted) {
            put(object, c.name, v);
            EXPECT_EQ(get(object, c.name), v);
        }
        // Read after the accepted puts, so it holds the last accepted value, for example 150 for
        // Percentage.
        const Variant before = get(object, c.name);
        for (std::int32_t bad : c.rejected) {
            EXPECT_TRUE(throwsError<ole::AutomationError>([&] { put(object, c.name, Variant::fromInt(bad)); },
                                                          {.code = ole::E_INVALIDARG}))
                << bad;
        }
        EXPECT_TRUE(throwsError<ole::AutomationError>([&] { put(object, c.name, c.wrongType); },
                                                      {.code = ole::DISP_E_TYPEMISMATCH}))
            << "a value of the wrong type";
        EXPECT_EQ(get(object, c.name), before) << "a refused value must change nothing";
    }
}

TEST_F(ObjectModel, PercentageEndsAPageFit) {
    put(*zoom, u"PageFit", Variant::fromInt(PageView::PageFitBestFit));
    put(*zoom, u"Percentage", Variant::fromInt(75));
    EXPECT_EQ(get(*zoom, u"PageFit").toInt(), PageView::PageFitNone);
    EXPECT_EQ(get(*zoom, u"Percentage").toInt(), 75);
}

TEST_F(ObjectModel, UnknownAndReadOnlyMembers) {
    for (ole::Dispatch* object : {doc.get(), pane.get(), zoom.get(), app.get()}) {
        EXPECT_TRUE(throwsError<ole::AutomationError>([&] { object->getIDsOfNames({u"NoSuchMember"}); },
                                                      {.code = ole::DISP_E_UNKNOWNNAME}));
    }
    EXPECT_TRUE(throwsError<ole::AutomationError>([&] { put(*doc, u"ActiveWindow", Variant::fromInt(1)); },
                                                  {.code = ole::DISP_E_MEMBERNOTFOUND}))
        << "ActiveWindow was writable";
}

TEST_F(ObjectModel, ObjectsAreStable) {
    // Member names resolve without regard to case, and repeated reads give back the same object.
    EXPECT_EQ(get(*doc, u"activewindow").toDispatch(), get(*doc, u"ActiveWindow").toDispatch());
    EXPECT_EQ(app, word.application());
    EXPECT_EQ(get(*app, u"WordBasic").toDispatch(), word.application()->wordBasic());
}

TEST_F(ObjectModel, SettingsMadeBeforeTheViewApplyToIt) {
    put(*pane, u"DisplayRulers", Variant::fromBool(false));
    // Set while no view exists; the view made below must pick it up as a zoom factor of 1.5.
    put(*zoom, u"Percentage", Variant::fromInt(150));
    QWidget site;
    site.resize(600, 400);
    auto* view = qobject_cast<PageView*>(word.createView(&site));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), &site);
    EXPECT_FALSE(view->rulerVisible());
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 1.5);

    // And later settings reach the view at once.
    put(*pane, u"DisplayRulers", Variant::fromBool(true));
    EXPECT_TRUE(view->rulerVisible());
    put(*zoom, u"Percentage", Variant::fromInt(50));
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 0.5);
}

TEST(Server, CreatesWordDocumentsFromTheRegistry) {
    wordprocessor::Server::instance()->registerClass();
    // The registry is keyed by this class ID; it is removed at the end so later tests start
    // without the registration.
    const ole::Clsid clsid = ole::Clsid::parse("{00020906-0000-0000-C000-000000000046}");
    ASSERT_TRUE(ole::ClassRegistry::instance().contains(clsid));
    auto object = ole::ClassRegistry::instance().create(clsid, wptest::pages5Bytes());
    ASSERT_NE(object, nullptr);
    auto* word = dynamic_cast<WordDocument*>(object.get());
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->engineDocument().pageCount(), 5);
    EXPECT_NE(walk(object->document(), {u"ActiveWindow", u"ActivePane", u"View", u"Zoom"}), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor must be gone";

    // Sixty-four identical bytes are not a document, so create must throw and must still clear the
    // busy cursor.
    const std::vector<std::uint8_t> junk(64, 0x42);
    EXPECT_THROW(ole::ClassRegistry::instance().create(clsid, junk), ole::AutomationError);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "also after a failure";
    ole::ClassRegistry::instance().remove(clsid);
}
