#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "app/Startup.h"
#include "platform/wordprocessor/Server.h"
#include "platform/wordprocessor/engine/Engine.h"
#include "tests/support/ReadFile.h"

// The engine starts once per process, so one process runs every test; it is
// set up, started at once and closed the way the program does.
//
// With --exit-while-starting, --exit-without-shutdown or --exit-while-loading
// the binary instead plays a program that quits at once, for ShutdownTest to
// watch from outside.
int main(int argc, char** argv) {
    app::Startup startup(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--exit-while-starting") == 0) {
        wordprocessor::Engine::startInBackground();
        return startup.finish(0);
    }
    if (argc == 2 && std::strcmp(argv[1], "--exit-without-shutdown") == 0) {
        wordprocessor::Engine::startInBackground();
        std::exit(0);
    }
    if (argc == 2 && std::strcmp(argv[1], "--exit-with-a-document") == 0) {
        // As when the display goes away: a library ends the process with
        // exit() from inside the running program, its document open.
        // exit() does not unwind: the document stays held, as by a view.
        const std::shared_ptr<wordprocessor::EngineDocument> open =
            wordprocessor::Engine::loadDocument(testing_support::readFile(MORAVEL_MODALS_DOC));
        std::exit(3);
    }
    if (argc == 2 && std::strcmp(argv[1], "--exit-while-loading") == 0) {
        wordprocessor::Engine::instance();
        wordprocessor::Server::instance()->warmUp(testing_support::readFile(MORAVEL_MODALS_DOC));
        return startup.finish(0);
    }
    ::testing::InitGoogleTest(&argc, argv);
    wordprocessor::Engine::startInBackground();
    return startup.finish(RUN_ALL_TESTS());
}
