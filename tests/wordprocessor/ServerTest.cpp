// The program's own document, loaded ahead while the start dialog shows, is
// taken over only by an object made from the very same bytes.
#include <gtest/gtest.h>

#include <QTest>

#include "Fixture.h"
#include "platform/ole/ClassRegistry.h"
#include "platform/wordprocessor/Server.h"
#include "platform/wordprocessor/WordDocument.h"
#include "tests/support/TemporaryFolderWatch.h"

namespace {

using wordprocessor::Engine;
using wordprocessor::WordDocument;

int pagesOf(const std::unique_ptr<ole::OleObject>& object) {
    return dynamic_cast<WordDocument&>(*object).engineDocument().pageCount();
}

std::unique_ptr<ole::OleObject> create(std::span<const std::uint8_t> storage) {
    return ole::ClassRegistry::instance().create(ole::Clsid::parse(wordprocessor::kWordDocumentClassId), storage);
}

TEST(Server, TakesTheDocumentLoadedAheadOverOnlyForItsOwnBytes) {
    wordprocessor::Server& server = *wordprocessor::Server::instance();
    server.registerClass();
    const std::vector<std::uint8_t> own = testing_support::readFile(MORAVEL_MODALS_DOC);  // two pages
    Engine::instance();
    // Every load begins by writing the bytes to a private folder of its own.
    testing_support::TemporaryFolderWatch temporary;
    std::size_t loads = 0;
    const auto loadsSoFar = [&] { return loads += temporary.made().size(); };

    server.warmUp(own);
    // The load ahead has begun once it has made its private copy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadsSoFar() > 0; }, 60000)) << "nothing was loaded ahead";
    const auto taken = create(own);
    EXPECT_EQ(pagesOf(taken), 2);
    EXPECT_EQ(loadsSoFar(), 1u) << "the same bytes were loaded again";

    // Once taken, the same bytes load as any others.
    const auto again = create(own);
    EXPECT_EQ(pagesOf(again), 2);
    EXPECT_EQ(loadsSoFar(), 2u);

    // Other bytes show their own document, whatever was loaded ahead.
    server.warmUp(own);
    EXPECT_EQ(pagesOf(create(wptest::pages5Bytes())), 5);
    server.discardPreload();
}

}  // namespace
