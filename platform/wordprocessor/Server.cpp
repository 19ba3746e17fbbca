#include "platform/wordprocessor/Server.h"

#include <QApplication>
#include <QCursor>

#include "platform/ole/ClassRegistry.h"
#include "platform/wordprocessor/Engine.h"
#include "platform/wordprocessor/WordDocument.h"

namespace wordprocessor {

namespace {

// Loading can take a second or more (longer while the engine still starts).
class BusyCursor {
public:
    BusyCursor() : active_(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        if (active_)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor() {
        if (active_)
            QApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool active_;
};

}  // namespace

void registerServer() {
    ole::ClassRegistry::instance().add(
        ole::Clsid::parse(kWordDocumentClassId),
        [](std::span<const std::uint8_t> storage) -> std::unique_ptr<ole::OleObject> {
            BusyCursor busy;
            std::shared_ptr<EngineDocument> document = Engine::instance().load(storage);
            return std::make_unique<WordDocument>(std::move(document));
        });
}

}  // namespace wordprocessor
