// The engine's one lifetime per process: its start on a thread of its own,
// the wait for it, and its end.

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/log/Log.h"
#include "platform/ole/AutomationError.h"
#include "platform/wordprocessor/engine/Engine.h"
#include "platform/wordprocessor/engine/Installation.h"
#include "platform/wordprocessor/engine/LokEngine.h"
#include "platform/wordprocessor/engine/Profile.h"
#include "platform/wordprocessor/engine/ProfileVersion.h"

namespace wordprocessor {
namespace {

// Never destroyed: the engine ends through shutdown (or the exit hook)
// before the process tears down its statics, and a start abandoned at quit
// may still write here while the process ends.
struct Lifetime {
    std::mutex mutex;
    std::condition_variable ready;
    std::thread thread;
    bool requested = false;
    bool done = false;
    bool closed = false;
    int loadsInFlight = 0;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<EngineProfile> profile;  // locked while the engine may run on it
    std::exception_ptr error;
};

Lifetime& lifetime() {
    static Lifetime* state = new Lifetime;
    return *state;
}

std::unique_ptr<Engine> startEngine(std::unique_ptr<EngineProfile>& held) {
    checkInstallation(kOfficeProgramDir);
    // Held for the rest of the process, so that no other program replaces
    // the profile or starts on it while this engine runs.
    held = EngineProfile::claim(profileDirectory());
    EngineProfile& profile = *held;
    const std::string build = installationFingerprint(kOfficeProgramDir);
    profile.prepare(build, preparedProfileLocations());
    recordInstalledOfficeVersion(profile.path(), kOfficeProgramDir);
    std::unique_ptr<Engine> engine = startLokEngine(kOfficeProgramDir, profile.path());
    profile.markFinished(build);
    return engine;
}

void runStart() {
    const auto begin = std::chrono::steady_clock::now();
    std::unique_ptr<Engine> engine;
    std::unique_ptr<EngineProfile> profile;
    std::exception_ptr error;
    try {
        engine = startEngine(profile);
    } catch (...) {
        error = std::current_exception();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    if (engine)
        qCInfo(moravelEngine).noquote() << QStringLiteral("engine started in %1 ms").arg(ms, 0, 'f', 0);
    else
        qCWarning(moravelEngine).noquote() << QStringLiteral("engine did not start after %1 ms").arg(ms, 0, 'f', 0);
    Lifetime& s = lifetime();
    std::lock_guard lock(s.mutex);
    s.engine = std::move(engine);
    s.profile = std::move(profile);
    s.error = std::move(error);
    s.done = true;
    s.ready.notify_all();
}

}  // namespace

void Engine::startInBackground() {
    Lifetime& s = lifetime();
    std::lock_guard lock(s.mutex);
    if (s.requested || s.closed)
        return;
    s.requested = true;
    s.thread = std::thread(runStart);
    shutDownAtExit();
}

void Engine::shutDownAtExit() {
    // For a program that never shut the engine down: its start is awaited and
    // its threads stopped before the statics registered ahead of this go. The
    // office's own statics, made later, are gone by then, so a document still
    // open cannot be closed here: a server ends such a process first.
    static const bool registered = std::atexit([] { Engine::shutdown(); }) == 0;
    (void)registered;
}

bool Engine::startFinished() {
    Lifetime& s = lifetime();
    std::lock_guard lock(s.mutex);
    return s.done || s.closed;
}

Engine& Engine::instance() {
    startInBackground();
    Lifetime& s = lifetime();
    std::unique_lock lock(s.mutex);
    s.ready.wait(lock, [&] { return s.done || s.closed; });
    if (s.closed)
        throw ole::AutomationError(ole::E_FAIL, "LibreOffice уже завершил работу");
    if (!s.engine)
        std::rethrow_exception(s.error);
    return *s.engine;
}

Engine::LoadInFlight::LoadInFlight() {
    Lifetime& s = lifetime();
    std::lock_guard lock(s.mutex);
    if (s.closed)
        throw ole::AutomationError(ole::E_FAIL, "LibreOffice уже завершил работу");
    ++s.loadsInFlight;
}

Engine::LoadInFlight::~LoadInFlight() {
    Lifetime& s = lifetime();
    std::lock_guard lock(s.mutex);
    --s.loadsInFlight;
    s.ready.notify_all();
}

std::unique_ptr<EngineDocument> Engine::loadDocument(std::span<const std::uint8_t> bytes) {
    const LoadInFlight landed;
    const auto begin = std::chrono::steady_clock::now();
    std::unique_ptr<EngineDocument> document = instance().load(bytes);
    qCInfo(moravelEngine).noquote()
        << QStringLiteral("document of %1 bytes loaded in %2 ms, %3 pages")
               .arg(bytes.size())
               .arg(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count(), 0, 'f',
                    0)
               .arg(document->pageCount());
    return document;
}

bool Engine::shutdownIfIdle() {
    Lifetime& s = lifetime();
    std::unique_lock lock(s.mutex);
    s.closed = true;
    s.ready.notify_all();
    if (s.requested && !s.done)
        return false;  // a start cannot be cancelled, only awaited
    if (s.loadsInFlight > 0)
        return false;  // nor can a load; closed, no new one begins
    if (s.thread.joinable())
        s.thread.join();  // done: it only has to return
    // The engine object stays: a document that outlived it still refers to
    // it and must find it closed rather than freed.
    Engine* engine = s.engine.get();
    lock.unlock();
    return !engine || engine->close(false);
}

void Engine::shutdown() {
    Lifetime& s = lifetime();
    std::unique_lock lock(s.mutex);
    s.closed = true;
    std::thread starter = std::move(s.thread);
    lock.unlock();
    s.ready.notify_all();
    if (starter.joinable())
        starter.join();
    lock.lock();
    // Closed, so a load still waiting for the start gives up at once.
    s.ready.wait(lock, [&] { return s.loadsInFlight == 0; });
    Engine* engine = s.engine.get();
    lock.unlock();
    if (engine)
        engine->close(true);
}

}  // namespace wordprocessor
