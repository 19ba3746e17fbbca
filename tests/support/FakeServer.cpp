/*
 * Registers a factory for the word processor's document class in the class registry for as long as
 * the FakeServer lives, and removes it in the destructor. Every object it creates shares the
 * server's one call log, so any document dispatch records into the place the test reads. The flags
 * are read at each creation, so a test can change them between objects.
 */
#include "tests/support/FakeServer.h"

#include <QWidget>

#include "platform/ole/AutomationError.h"
#include "platform/ole/ClassRegistry.h"

namespace testing_support {
namespace {
class FakeObject : public ole::OleObject {
public:
    FakeObject(std::shared_ptr<CallLog> log, bool viewTakesFocus)
        : log_(std::move(log)), viewTakesFocus_(viewTakesFocus) {}
    // Each call hands out a fresh dispatch with an empty name, all writing into the same shared
    // log.
    std::shared_ptr<ole::Dispatch> document() override { return std::make_shared<RecordingDispatch>(u"", log_); }
    QWidget* createView(QWidget* site) override {
        auto* view = new QWidget(site);
        view->setFocusPolicy(viewTakesFocus_ ? Qt::StrongFocus : Qt::NoFocus);
        return view;
    }

private:
    std::shared_ptr<CallLog> log_;
    bool viewTakesFocus_;
};
}  // namespace

FakeServer::FakeServer() {
    ole::ClassRegistry::instance().add(
        ole::Clsid::parse(WordDocumentClass), [this](std::span<const std::uint8_t> storage) {
            // Throws before counting, so a failed creation leaves objectsCreated and
            // lastStorageSize as they were.
            if (failToCreate)
                throw ole::AutomationError(ole::STG_E_DOCFILECORRUPT, "The document is damaged");
            ++objectsCreated;
            lastStorageSize = storage.size();
            return std::make_unique<FakeObject>(log, viewTakesFocus);
        });
}

FakeServer::~FakeServer() { ole::ClassRegistry::instance().remove(ole::Clsid::parse(WordDocumentClass)); }

}  // namespace testing_support
