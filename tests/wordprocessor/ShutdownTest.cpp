#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

// Quitting while the engine is still starting, or while it loads the
// document ahead, must neither hang nor crash, whether the program closes the
// engine itself or leaves it to exit().
TEST(Shutdown, QuittingWhileTheEngineStartsOrLoadsIsClean) {
    for (const char* mode : {"--exit-while-starting", "--exit-without-shutdown", "--exit-while-loading"}) {
        SCOPED_TRACE(mode);
        QProcess program;
        program.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
        ASSERT_TRUE(program.waitForFinished(60000)) << "hangs";
        const QByteArray errors = program.readAllStandardError();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(program.exitCode(), 0) << errors.toStdString();
        for (const char* crash : {"Fatal", "Unspecified Application Error", "Segmentation", "terminate called"})
            EXPECT_FALSE(errors.contains(crash)) << errors.toStdString();
    }
}
