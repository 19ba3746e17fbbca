// How the program ends, watched from outside: whatever ends it, it leaves
// nothing in its temporary folder and reports success; two programs started
// together on a new user's empty cache both show the document; a profile
// left unfinished is replaced.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

namespace fs = std::filesystem;

namespace {

constexpr int kBoundMs = 120000;  // a hang shows as a failure, not a stuck run

struct Run {
    QProcess process;
    QString tmp;
};

// Starts the driven program with a temporary folder of its own and the given
// cache folder.
std::unique_ptr<Run> start(const QString& mode, const QString& cache, const QString& tmp) {
    auto run = std::make_unique<Run>();
    run->tmp = tmp;
    fs::create_directories(tmp.toStdString());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", tmp);
    env.insert("XDG_CACHE_HOME", cache);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    run->process.setProcessEnvironment(env);
    run->process.setProcessChannelMode(QProcess::SeparateChannels);
    run->process.start(MORAVEL_LIFECYCLE_CHILD, {mode});
    return run;
}

bool waitForLine(Run& run, const QByteArray& prefix, QByteArray* line = nullptr) {
    QByteArray seen;
    while (run.process.waitForReadyRead(kBoundMs)) {
        while (run.process.canReadLine()) {
            const QByteArray next = run.process.readLine().trimmed();
            if (next.startsWith(prefix)) {
                if (line)
                    *line = next;
                return true;
            }
        }
    }
    return false;
}

// The program ended normally with code 0 and left its temporary folder empty.
void expectCleanEnd(Run& run) {
    ASSERT_TRUE(run.process.waitForFinished(kBoundMs)) << "does not end";
    const std::string errors = run.process.readAllStandardError().toStdString();
    EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit) << errors;
    EXPECT_EQ(run.process.exitCode(), 0) << errors;
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(run.tmp.toStdString()))
        left.push_back(entry.path().string());
    EXPECT_TRUE(left.empty()) << "left behind: " << (left.empty() ? "" : left.front()) << " and " << left.size()
                              << " in all";
}

int shownPages(Run& run) {
    QByteArray line;
    if (!waitForLine(run, "shown ", &line))
        return -1;
    return line.mid(6).toInt();
}

class Lifecycle : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // One cache for the tests that start warm, as a returning user's.
    static QString sharedCache() {
        static QTemporaryDir cache;
        return cache.path();
    }
};

struct Ending {
    const char* name;
    const char* mode;
    const char* waitFor;  // what the program prints once it is where the signal should find it
    int signal;           // 0: the program ends by itself
};

class Endings : public Lifecycle, public ::testing::WithParamInterface<Ending> {};

TEST_P(Endings, LeaveNothingBehindAndSucceed) {
    const Ending& e = GetParam();
    auto run = start(e.mode, sharedCache(), path("tmp"));
    if (e.signal) {
        ASSERT_TRUE(waitForLine(*run, e.waitFor)) << run->process.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(run->process.processId()), e.signal);
    }
    expectCleanEnd(*run);
}

INSTANTIATE_TEST_SUITE_P(Ways, Endings,
                         ::testing::Values(Ending{"QuitWhileTheEngineStarts", "quit", "", 0},
                                           Ending{"ClosingTheMainWindow", "close", "", 0},
                                           Ending{"SigtermWithTheDocumentShown", "wait", "shown", SIGTERM},
                                           Ending{"SigintWithTheDocumentShown", "wait", "shown", SIGINT},
                                           Ending{"SighupWithTheDocumentShown", "wait", "shown", SIGHUP},
                                           Ending{"SigtermAtTheStartDialog", "wait-dialog", "dialog", SIGTERM}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, TwoProgramsStartedTogetherOnAnEmptyCacheBothShowTheDocument) {
    auto first = start("close", path("cache"), path("tmp1"));
    auto second = start("close", path("cache"), path("tmp2"));
    EXPECT_GT(shownPages(*first), 0) << first->process.readAllStandardError().toStdString();
    EXPECT_GT(shownPages(*second), 0) << second->process.readAllStandardError().toStdString();
    expectCleanEnd(*first);
    expectCleanEnd(*second);
}

TEST_F(Lifecycle, AProfileLeftUnfinishedIsReplaced) {
    // What a kill during the engine's first start leaves: a profile folder
    // with some of the engine's files and no record of being finished.
    const fs::path profile = path("cache").toStdString() + "/moravel/lok-profile";
    fs::create_directories(profile / "user");
    std::ofstream(profile / "user/registrymodifications.xcu") << "<?xml version=\"1.0\"?><oor:items";
    auto run = start("close", path("cache"), path("tmp"));
    EXPECT_GT(shownPages(*run), 0) << run->process.readAllStandardError().toStdString();
    expectCleanEnd(*run);
    std::ifstream half(profile / "user/registrymodifications.xcu");
    const std::string text{std::istreambuf_iterator<char>(half), std::istreambuf_iterator<char>()};
    EXPECT_NE(text, "<?xml version=\"1.0\"?><oor:items") << "the half-written file is still there";
    EXPECT_TRUE(fs::exists(profile / "office-build")) << "the new profile is not marked finished";
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
