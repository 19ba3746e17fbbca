// What the user reads when something outside the program fails: each failure
// made by the code that meets it, then worded by the one place that shows
// errors. The sentence is Russian and says what to do; the technical cause
// goes to the details.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include "platform/forms/ErrorReport.h"
#include "platform/ole/CompoundFile.h"
#include "platform/wordprocessor/PrivateFolder.h"
#include "platform/wordprocessor/engine/Installation.h"
#include "platform/wordprocessor/printing/PdfAssembler.h"
#include "tests/print/PdfFixture.h"

namespace {

// Sets environment variables for one case and puts them back after it.
class Environment {
public:
    void set(const char* name, const QString& value) {
        saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qputenv(name, value.toLocal8Bit());
    }
    ~Environment() {
        for (const Saved& s : saved_)
            s.wasSet ? (void)qputenv(s.name, s.value) : (void)qunsetenv(s.name);
    }

private:
    struct Saved {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    std::vector<Saved> saved_;
};

// Under a regular file nothing can be made, not even by root.
const QString kUnusable = QStringLiteral("/dev/null/moravel");

struct Failure {
    const char* name;
    std::function<void()> meet;
    const char* shown;          // the whole sentence the user reads
    const char* detailMention;  // part of the technical cause in the details
};

TEST(FailureMessages, EachFailureIsShownInRussianWithItsCauseInTheDetails) {
    const Failure cases[] = {
        {"no usable temporary folder",
         [] {
             Environment env;
             env.set("TMPDIR", kUnusable);
             env.set("XDG_RUNTIME_DIR", kUnusable);
             env.set("XDG_CACHE_HOME", kUnusable);
             wordprocessor::makePrivateFolder();
         },
         "Программе негде хранить временные файлы: ни временная папка, ни папка кэша недоступны для записи. "
         "Освободите место на диске или проверьте переменную TMPDIR.",
         "/dev/null/moravel"},
        {"the office is not installed", [] { wordprocessor::checkInstallation("/nonexistent/program"); },
         "LibreOffice не установлен, и документ показать нельзя. Установите пакет «libreoffice-writer-nogui» "
         "(или «libreoffice-writer») и запустите программу снова.",
         "/nonexistent/program"},
        {"a corrupt document",
         [] {
             std::vector<std::uint8_t> bytes(2048, 0xAB);
             const std::uint8_t signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
             std::copy(std::begin(signature), std::end(signature), bytes.begin());
             ole::CompoundFile file(bytes);
         },
         "Документ программы повреждён, и показать его нельзя.", "compound file"},
        {"a truncated PDF export",
         [] {
             std::vector<std::uint8_t> pdf = moravel::printing::testing::makeLabelledPdf({{}, {}});
             pdf.resize(pdf.size() * 2 / 3);
             moravel::printing::PdfAssembler assembler(pdf);
         },
         "PDF документа для печати повреждён или неполон: печать отменена", "document"},
    };
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.name);
        std::exception_ptr error;
        try {
            c.meet();
        } catch (...) {
            error = std::current_exception();
        }
        ASSERT_TRUE(error) << "did not fail";
        const forms::ErrorReport report = forms::DescribeError(error);
        EXPECT_EQ(report.text, QString::fromUtf8(c.shown));
        EXPECT_TRUE(report.details.contains(QString::fromUtf8(c.detailMention))) << report.details.toStdString();
    }
}

TEST(FailureMessages, AnUnusableTemporaryFolderFallsBackToTheRuntimeFolder) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    Environment env;
    env.set("TMPDIR", kUnusable);
    env.set("XDG_RUNTIME_DIR", runtime.path());
    const QString folder = QString::fromStdString(wordprocessor::makePrivateFolder());
    EXPECT_TRUE(folder.startsWith(runtime.path() + QStringLiteral("/moravel-"))) << folder.toStdString();
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    QDir(folder).removeRecursively();
}

}  // namespace
