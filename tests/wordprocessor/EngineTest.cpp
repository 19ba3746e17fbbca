/*
 * Tests of the word-processor engine against real documents: page sizes and placement, rendering
 * of whole pages and twip regions, PDF export, rejection of bad input, the installation check and
 * the private profile. Most tests share one loaded five-page document from the fixture; the last
 * two load their own and collect the engine's selection and search reports through DocumentEvents
 * callbacks. Those reports are kept under a mutex, because the test reads them while
 * QTest::qWaitFor polls.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "Fixture.h"
#include "platform/ole/AutomationError.h"
#include "platform/ole/CompoundFileFormat.h"
#include "platform/wordprocessor/engine/Installation.h"
#include "platform/wordprocessor/engine/Profile.h"
#include "platform/wordprocessor/view/TextPlaces.h"
#include "tests/support/ReadFile.h"
#include "tests/support/TemporaryFolderWatch.h"
#include "tests/support/ThrowsError.h"

using wordprocessor::Engine;
using wordprocessor::EngineDocument;

using testing_support::throwsError;

namespace {

// A4 in twips at 1440 per inch: 210 mm / 25.4 × 1440 ≈ 11906 wide and 297 mm gives ≈ 16838 tall.
constexpr int kA4Width = 11906, kA4Height = 16838;
constexpr int kTolerance = 40;  // twips; about 0.7 mm

// Each channel must exceed 245 of 255, so near-white paper passes but anti-aliased grey edges do
// not.
bool isWhite(QRgb p) { return qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245; }

// Counts pixels darker than middle grey (qGray below 128), visiting every pixel through pixel(),
// so it suits the small images rendered here.
int darkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

}  // namespace

TEST(Engine, LoadsPagesWithTheirOwnSizes) {
    auto doc = wptest::sharedPages5();
    ASSERT_EQ(doc->pageCount(), 5);
    constexpr int kA3Width = 23811;  // A3 landscape: 420 mm wide, as tall as A4
    const QSize expected[] = {{kA4Width, kA4Height},
                              {kA4Width, kA4Height},
                              {kA3Width, kA4Height},
                              {kA4Width, kA4Height},
                              {kA4Width, kA4Height}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const QRect r = doc->pageRect(i);
        EXPECT_NEAR(r.width(), expected[i].width(), kTolerance);
        EXPECT_NEAR(r.height(), expected[i].height(), kTolerance);
        if (i > 0) {
            // QRect::bottom() is top + height − 1, so a page starting right where the previous one
            // ends passes; only an overlap fails.
            EXPECT_GT(r.top(), doc->pageRect(i - 1).bottom()) << "pages must follow each other";
        }
        // Every page must lie inside the document's extent measured from the origin.
        EXPECT_TRUE(QRect(QPoint(0, 0), doc->documentSize()).contains(r));
    }
}

TEST(Engine, PageOutOfRangeIsAnError) {
    auto doc = wptest::sharedPages5();
    // Index 5 is one past the last of five pages; both ends of the range must be checked.
    EXPECT_THROW(doc->pageRect(5), moravel::Error);
    EXPECT_THROW(doc->pageRect(-1), moravel::Error);
}

TEST(Engine, RenderedPageShowsItsContent) {
    auto doc = wptest::sharedPages5();
    for (int page : {0, 2}) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const QRect r = doc->pageRect(page);
        // One pixel per ten twips: an A4 page of 11906 × 16838 twips renders at 1190 × 1683
        // pixels.
        const QImage image = doc->renderPage(page, QSize(r.width() / 10, r.height() / 10));
        ASSERT_EQ(image.size(), QSize(r.width() / 10, r.height() / 10));
        // A marker, a table and a line of text: some ink, mostly paper.
        const int dark = darkPixels(image);
        // At least 200 dark pixels and under a tenth of the area, for A4 under 200,277 of
        // 2,002,770.
        EXPECT_GT(dark, 200);
        EXPECT_LT(dark, image.width() * image.height() / 10);
        // Five pixels in from the bottom-right corner, clear of any border the edge might carry.
        EXPECT_TRUE(isWhite(image.pixel(image.width() - 5, image.height() - 5))) << "paper corner";
    }
}

TEST(Engine, RegionRenderingMapsTwipsToPixels) {
    auto doc = wptest::sharedPages5();
    const QRect page = doc->pageRect(0);
    // The marker "PAGE 1" sits in the top margin band; the lower half of the
    // page is empty.
    const QRect top(page.x(), page.y(), page.width(), page.height() / 8);
    // The bottom half; both regions are squeezed into the same 400 × 200 image whatever their
    // aspect.
    const QRect bottom(page.x(), page.y() + page.height() / 2, page.width(), page.height() / 2);
    const QSize pixels(400, 200);
    EXPECT_GT(darkPixels(doc->renderRegion(top, pixels)), 50);
    EXPECT_EQ(darkPixels(doc->renderRegion(bottom, pixels)), 0);
}

TEST(Engine, DrawsIntoAnImageTheCallerKeeps) {
    auto doc = wptest::sharedPages5();
    const QRect page = doc->pageRect(0);
    const QRect top(page.x(), page.y(), page.width(), page.height() / 8);
    const QSize pixels(400, 200);
    // Four bytes a pixel with a stride of width × 4, prefilled with 0x55 so any pixel the engine
    // skipped would differ from a fresh render.
    std::vector<uchar> kept(static_cast<std::size_t>(pixels.width() * pixels.height() * 4), 0x55);
    QImage target(kept.data(), pixels.width(), pixels.height(), pixels.width() * 4, doc->pixelFormat());
    doc->renderInto(top, target);
    EXPECT_EQ(target, doc->renderRegion(top, pixels)) << "every pixel written, as a fresh image gets it";

    // A format other than the engine's pixelFormat() must be refused rather than misdrawn.
    QImage otherFormat(pixels, QImage::Format_RGB888);
    EXPECT_THROW(doc->renderInto(top, otherFormat), moravel::Error);
    QImage wider(pixels + QSize(1, 0), doc->pixelFormat());
    // Borrows the buffer of an image one pixel wider, so each row's stride is four bytes longer
    // than its pixels.
    QImage paddedRows(wider.bits(), pixels.width(), pixels.height(), wider.bytesPerLine(), doc->pixelFormat());
    EXPECT_THROW(doc->renderInto(top, paddedRows), moravel::Error) << "the engine writes rows packed";
}

TEST(Engine, ExportsEveryPageToPdfInOrder) {
    auto doc = wptest::sharedPages5();
    const QByteArray pdf = doc->exportPdf();
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    // A second export must give identical bytes.
    EXPECT_EQ(doc->exportPdf(), pdf);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("out.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    for (int n = 1; n <= 5; ++n) {
        QProcess pdftotext;
        // -f and -l limit pdftotext to page n; "-" writes the text to standard output.
        pdftotext.start("pdftotext", {"-f", QString::number(n), "-l", QString::number(n), file.fileName(), "-"});
        ASSERT_TRUE(pdftotext.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        // Each page's text starting with its own marker proves both that every page is there and
        // their order.
        EXPECT_TRUE(text.trimmed().startsWith(QStringLiteral("PAGE %1").arg(n))) << text.toStdString();
    }
}

TEST(Engine, PrivateCopyIsGoneOnceLoaded) {
    Engine& engine = Engine::instance();
    // Records the folders created under the temporary directory while the load runs.
    testing_support::TemporaryFolderWatch temporary;
    auto doc = engine.load(wptest::pages5Bytes());
    const std::vector<std::string> made = temporary.made();
    ASSERT_EQ(made.size(), 1u) << "the copy is written to a private folder of its own";
    EXPECT_FALSE(std::filesystem::exists(made.front())) << "the folder and the copy in it";
    EXPECT_EQ(doc->pageCount(), 5);
}

TEST(Engine, RejectsWhatIsNoWordDocument) {
    std::vector<std::uint8_t> signatureOnly(ole::cfb::kSignature.begin(), ole::cfb::kSignature.end());
    // Trimmed or zero-padded to twelve bytes, far short of a compound file's header.
    signatureOnly.resize(12);
    const std::vector<std::uint8_t> cases[] = {
        {},
        {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'},
        // A compound file signature with nothing behind it.
        signatureOnly,
    };
    for (const auto& bytes : cases) {
        // Traces by byte count: 0, 11 and 12 tell the three cases apart.
        SCOPED_TRACE(bytes.size());
        // The error must carry E_FAIL and a message starting with the Russian prefix.
        EXPECT_TRUE(throwsError<ole::AutomationError>(
            [&] { Engine::instance().load(bytes); }, {.code = ole::E_FAIL, .prefix = "Не удалось открыть документ: "}));
    }
}

TEST(Engine, MissingInstallationNamesThePackageToInstall) {
    // The message must name both the missing office and, in guillemets, the package to install.
    EXPECT_TRUE(throwsError<ole::AutomationError>(
        [] { wordprocessor::checkInstallation("/nonexistent/program"); },
        {.code = ole::E_FAIL, .mentions = {"LibreOffice не установлен", "«libreoffice-writer-nogui»"}}));
    // Passes only where the office is installed at this path, as on the test machines.
    EXPECT_NO_THROW(wordprocessor::checkInstallation("/usr/lib/libreoffice/program"));
}

TEST(Engine, UsesItsOwnPrivateProfile) {
    // Creating the engine first is what makes and fills the profile directory inspected below.
    Engine::instance();
    const std::string profile = wordprocessor::profileDirectory();
    const char* cache = std::getenv("XDG_CACHE_HOME");
    ASSERT_NE(cache, nullptr) << "the test runner sets a private cache folder";
    EXPECT_EQ(profile, std::string(cache) + "/moravel/lok-profile");
    struct stat st {};
    ASSERT_EQ(::stat(profile.c_str(), &st), 0);
    // Only the permission bits: read, write and search for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The engine has written its configuration there.
    EXPECT_FALSE(std::filesystem::is_empty(profile));
}

// The engine's search for every word pairs with the text it reads out, on
// each document the program shows, and leaves the user's reports alone: what
// it selects on the way is never reported, and a search after it is, as a
// search for plain text again, not a regular expression.
TEST(Engine, PlacesEveryWordOfTheTextWithoutReportingIt) {
    for (const char* path : {MORAVEL_PAGES5_DOC, MORAVEL_MODALS_DOC, MORAVEL_TENSES_DOC}) {
        SCOPED_TRACE(path);
        // Before the document, so that they outlive its reports.
        std::mutex mutex;
        std::vector<std::vector<QRect>> selections;
        std::vector<int> searches;
        // How many selection reports had arrived when the search reported; only those before it
        // are checked.
        std::size_t selectionsBeforeSearch = 0;
        auto doc = Engine::instance().load(testing_support::readFile(path));
        doc->setEvents(wordprocessor::DocumentEvents{
            [&](std::vector<QRect> rects) {
                std::lock_guard lock(mutex);
                selections.push_back(std::move(rects));
            },
            [&](QString, std::vector<std::vector<QRect>> matches) {
                std::lock_guard lock(mutex);
                searches.push_back(static_cast<int>(matches.size()));
                selectionsBeforeSearch = selections.size();
            },
        });
        // wordRectangles() is what makes the engine search for every word, producing the selection
        // reports checked below.
        const wordprocessor::TextPlaces places(doc->text(), doc->wordRectangles());
        EXPECT_FALSE(places.empty());
        // A dot as a regular expression would match every character; matching only literal dots
        // shows the search is plain text again.
        doc->findAll(QStringLiteral("."));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            std::lock_guard lock(mutex);
            return !searches.empty();
        }));
        std::lock_guard lock(mutex);
        // Exactly one search report, whose match count equals the dots in the text.
        EXPECT_EQ(searches, std::vector<int>{static_cast<int>(doc->text().count(u'.'))});
        // Before the search reported, nothing but "nothing selected" came.
        for (std::size_t i = 0; i < selectionsBeforeSearch; ++i)
            EXPECT_TRUE(selections[i].empty()) << "report " << i;
    }
}

// The user's selection is there again after the words are placed, and the
// view is told so.
TEST(Engine, PlacingTheWordsKeepsTheSelection) {
    std::mutex mutex;
    std::vector<std::vector<QRect>> reports;
    auto doc = Engine::instance().load(testing_support::readFile(MORAVEL_MODALS_DOC));
    doc->setEvents(wordprocessor::DocumentEvents{
        [&](std::vector<QRect> rects) {
            std::lock_guard lock(mutex);
            reports.push_back(std::move(rects));
        },
        {},
    });
    // The newest selection report, or an empty list if none has come yet.
    const auto last = [&] {
        std::lock_guard lock(mutex);
        return reports.empty() ? std::vector<QRect>{} : reports.back();
    };
    const wordprocessor::TextPlaces before(doc->text(), doc->wordRectangles());
    ASSERT_FALSE(before.empty());
    // "Quick", in the heading, by where the engine placed it.
    const int quick = static_cast<int>(doc->text().indexOf(QStringLiteral("Quick")));
    // Characters quick and quick + 4 are the first and last of the five letters; their union is
    // the word's box.
    const QRect word = before.characterRect(quick).united(before.characterRect(quick + 4));
    // One twip inside each edge, on the vertical centre, so the drag spans exactly the word.
    doc->selectFrom({word.left() + 1, word.center().y()});
    doc->selectTo({word.right() - 1, word.center().y()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !last().empty(); }));
    ASSERT_EQ(doc->selectedText(false).plain, QStringLiteral("Quick"));
    // The rectangles of the user's selection, to be compared with what is reported after placing.
    const std::vector<QRect> made = last();
    {
        std::lock_guard lock(mutex);
        // Emptied so that the wait below sees only reports made while the words are placed.
        reports.clear();
    }

    // Placing the words again, which selects on the way and must restore the selection afterwards.
    EXPECT_FALSE(doc->wordRectangles().empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return last() == made; })) << "the view is told of it again";
    EXPECT_EQ(doc->selectedText(false).plain, QStringLiteral("Quick"));
    // Detaches the callbacks before the locals they capture are destroyed.
    doc->setEvents({});
}
