// Standard error once the office's notes are routed to the log: each case
// runs in a child process whose standard error is a pipe the test reads, as
// a terminal would show it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cassert>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <QLoggingCategory>

#include "platform/log/Log.h"
#include "platform/wordprocessor/engine/EngineChatter.h"

namespace {

struct ChildRun {
    std::string terminal;  // what reached the real standard error
    int signal = 0;        // what ended the child, if a signal did
};

// Runs `body` after the routing, in a child, and gives what its standard
// error showed.
ChildRun inChild(const std::function<void()>& body, bool logOn = false) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        if (logOn)
            QLoggingCategory::setFilterRules(QStringLiteral("moravel.*=true"));
        wordprocessor::routeEngineChatterToLog();
        body();
        // Lets the forwarding thread pass on what was written.
        ::usleep(300 * 1000);
        std::_Exit(0);
    }
    ::close(out[1]);
    ChildRun run;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        run.terminal.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return run;
}

const char* const Chatter = "No language allowlisted, turning off the language support.";

TEST(EngineChatter, OnlyTheOfficesNotesAreKeptFromTheTerminal) {
    const ChildRun quiet = inChild([] {
        std::fprintf(stderr, "%s\n", Chatter);
        std::fprintf(stderr, "warn:legacy.osl:12:34:sal/osl/unx/file.cxx:99: a note\n");
        std::fprintf(stderr, "our own line\n");
        qWarning("a warning of Qt's");
    });
    EXPECT_EQ(quiet.terminal.find(Chatter), std::string::npos) << quiet.terminal;
    EXPECT_EQ(quiet.terminal.find("a note"), std::string::npos) << quiet.terminal;
    EXPECT_NE(quiet.terminal.find("our own line\n"), std::string::npos) << quiet.terminal;
    EXPECT_NE(quiet.terminal.find("a warning of Qt's"), std::string::npos) << quiet.terminal;

    const ChildRun logged = inChild(
        [] {
            std::fprintf(stderr, "%s\n", Chatter);
            qCDebug(moravelPrint) << "a line of our log";
        },
        true);
    EXPECT_NE(logged.terminal.find(std::string("moravel.engine: ") + Chatter), std::string::npos)
        << "with the log on, the notes are in it: " << logged.terminal;
    EXPECT_NE(logged.terminal.find("moravel.print: a line of our log"), std::string::npos) << logged.terminal;
}

TEST(EngineChatter, WhatExplainsAnAbortReachesTheTerminal) {
    const ChildRun aborted = inChild([] {
        // Enough before them that the forwarding thread is still busy when
        // the abort comes: only the abort's own path can pass them on.
        const std::string filler(99, 'x');
        for (int i = 0; i < 500; ++i)
            std::fprintf(stderr, "%s\n", filler.c_str());
        std::fprintf(stderr, "the last words\n");
        std::abort();
    });
    EXPECT_EQ(aborted.signal, SIGABRT);
    EXPECT_NE(aborted.terminal.find("the last words"), std::string::npos) << aborted.terminal;
}

TEST(EngineChatter, TellsTheOfficesNotesFromEverythingElse) {
    struct Case {
        const char* line;
        bool chatter;
    };
    for (const Case& c : {Case{Chatter, true}, Case{"warn:vcl:1:2:vcl/source/app/svapp.cxx:3: x", true},
                          Case{"info:sw.core:1:2:f.cxx:3: y", true}, Case{"warn: no area", false},
                          Case{"Assertion `x' failed.", false}, Case{"terminate called after throwing", false},
                          Case{"==1==ERROR: AddressSanitizer: heap-use-after-free", false}, Case{"", false}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(wordprocessor::isOfficeChatter(c.line), c.chatter);
    }
}

}  // namespace
