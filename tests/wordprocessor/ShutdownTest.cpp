#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// Quitting while the engine is still starting, or while it loads the
// document ahead, must neither hang nor crash, whether the program closes the
// engine itself or leaves it to exit(); nor may exit() from inside the
// running program, as Xlib calls it when the display goes away. Each way
// leaves nothing in the temporary folder.
TEST(Shutdown, QuittingWhileTheEngineStartsOrLoadsIsClean) {
    const struct {
        const char* mode;
        int exitCode;
    } cases[] = {
        {"--exit-while-starting", 0},
        {"--exit-without-shutdown", 0},
        {"--exit-while-loading", 0},
        {"--exit-with-a-document", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), tmp.path());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(c.mode)});
        ASSERT_TRUE(program.waitForFinished(60000)) << "hangs";
        const QByteArray errors = program.readAllStandardError();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(program.exitCode(), c.exitCode) << errors.toStdString();
        for (const char* crash : {"Fatal", "Unspecified Application Error", "Segmentation", "terminate called"})
            EXPECT_FALSE(errors.contains(crash)) << errors.toStdString();
        EXPECT_EQ(QDir(tmp.path())
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                      .join(QStringLiteral(", "))
                      .toStdString(),
                  "")
            << "left in the temporary folder";
    }
}
