#include "platform/wordprocessor/Server.h"

#include "platform/ole/ClassRegistry.h"
#include "platform/wordprocessor/BusyCursor.h"
#include "platform/wordprocessor/Engine.h"
#include "platform/wordprocessor/WordDocument.h"

namespace wordprocessor {

void registerServer() {
    // Loading can take a second or more (longer while the engine still
    // starts): the user sees that it is under way.
    ole::ClassRegistry::instance().add(ole::Clsid::parse(kWordDocumentClassId),
                                       [](std::span<const std::uint8_t> storage) -> std::unique_ptr<ole::OleObject> {
                                           BusyCursor busy;
                                           std::shared_ptr<EngineDocument> document = Engine::instance().load(storage);
                                           return std::make_unique<WordDocument>(std::move(document));
                                       });
}

}  // namespace wordprocessor
