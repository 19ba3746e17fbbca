// The saved first view on disk: what its key tells apart, and that only a
// picture read back whole and as written is ever shown.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/wordprocessor/view/SavedView.h"

namespace {

using wordprocessor::documentDigest;
using wordprocessor::SavedViewKey;
using wordprocessor::SavedViews;

// Any bytes serve as a document. Only their digest enters the key.
const std::vector<std::uint8_t> kDocument{'d', 'o', 'c', 1, 2, 3};

// The fields are the document digest, the view size, the device pixel ratio and the fit. Each test
// starts from this key and changes one part of it.
SavedViewKey baseKey() { return {documentDigest(kDocument), QSize(640, 480), 1.5, 2}; }

// A picture with a different colour in every pixel, at the key's pixel size.
QImage pictureFor(const SavedViewKey& key) {
    // 640 by 480 at a ratio of 1.5 gives 960 by 720 pixels.
    const QSize size = key.viewSize * key.devicePixelRatio;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x & 0xff, y & 0xff, (x * y) & 0xff));
    // Set so that the ratio of the loaded picture can be checked against it.
    image.setDevicePixelRatio(key.devicePixelRatio);
    return image;
}

TEST(SavedView, EachPartOfTheKeyTellsViewsApart) {
    const SavedViewKey base = baseKey();
    EXPECT_EQ(baseKey().fileName(), base.fileName()) << "the same view, the same file";
    std::vector<std::uint8_t> rebuilt = kDocument;
    // Flipping the lowest bit of the last byte gives a document one bit apart.
    rebuilt.back() ^= 1;
    const std::vector<std::pair<const char*, std::function<void(SavedViewKey&)>>> changes{
        {"the document's bytes", [&](SavedViewKey& k) { k.document = documentDigest(rebuilt); }},
        {"the view's width", [](SavedViewKey& k) { k.viewSize.rwidth() += 1; }},
        {"the view's height", [](SavedViewKey& k) { k.viewSize.rheight() -= 1; }},
        {"the pixel ratio", [](SavedViewKey& k) { k.devicePixelRatio = 2; }},
        {"the fit", [](SavedViewKey& k) { k.fit = 1; }},
    };
    // Each change on its own must give a file name other than the base key's.
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        SavedViewKey other = base;
        change(other);
        EXPECT_NE(other.fileName(), base.fileName());
    }
}

TEST(SavedView, IsReadBackAsWrittenAndWrittenOnce) {
    QTemporaryDir dir;
    // The folder does not exist yet, so the first save has to make it.
    const SavedViews views(dir.path() + "/first-view");
    const SavedViewKey key = baseKey();
    EXPECT_FALSE(views.holdsAny(key.document));
    EXPECT_TRUE(views.load(key).picture.isNull()) << "nothing saved yet";

    const QImage picture = pictureFor(key);
    // Picture, scroll position and scroll maximum are saved together and must come back field for
    // field.
    ASSERT_TRUE(views.save(key, {picture, QPoint(3, 4), QPoint(5, 600)}));
    EXPECT_TRUE(views.holdsAny(key.document));
    EXPECT_FALSE(views.holdsAny(documentDigest(std::vector<std::uint8_t>{1})));
    const wordprocessor::SavedView saved = views.load(key);
    const QImage& loaded = saved.picture;
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(saved.scroll, QPoint(3, 4));
    EXPECT_EQ(saved.scrollMaximum, QPoint(5, 600));
    EXPECT_EQ(loaded.devicePixelRatio(), 1.5);
    // Compared after conversion to the written format, so only pixel values count.
    EXPECT_EQ(loaded.convertToFormat(picture.format()), picture);

    // A second picture of the same view leaves the first in place.
    QImage other = picture;
    other.fill(Qt::red);
    // Saving again under the same key reports success but keeps the first picture.
    EXPECT_TRUE(views.save(key, {other, {}, {}}));
    EXPECT_EQ(views.load(key).picture.convertToFormat(picture.format()), picture);

    SavedViewKey otherView = key;
    // A fit of 0 instead of 2 is another key, so nothing is found.
    otherView.fit = 0;
    EXPECT_TRUE(views.load(otherView).picture.isNull()) << "another view is not this one";
}

TEST(SavedView, ADamagedFileReadsAsNone) {
    QTemporaryDir dir;
    const SavedViews views(dir.path());
    const SavedViewKey key = baseKey();
    ASSERT_TRUE(views.save(key, {pictureFor(key), QPoint(3, 4), {}}));
    const QString path = dir.path() + "/" + key.fileName();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes of a good file, the base for each damaged version below.
    const QByteArray written = file.readAll();
    file.close();

    SavedViewKey otherKey = key;
    // 480 by 640 at a ratio of 1.5 is 720 by 960 pixels, as many as 960 by 720. Its file therefore
    // has the same length, and only what the file says about its view tells the two apart.
    otherKey.viewSize = QSize(480, 640);  // as many pixels, another view
    const QByteArray otherView = [&] {
        const SavedViews elsewhere(dir.path() + "/other");
        elsewhere.save(otherKey, {pictureFor(otherKey), {}, {}});
        QFile f(dir.path() + "/other/" + otherKey.fileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_EQ(otherView.size(), written.size());

    QByteArray flipped = written;
    // Flips one bit of the middle byte.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x40);
    const std::vector<std::pair<const char*, QByteArray>> damaged{
        {"empty", {}},
        {"garbage", QByteArray(4096, 'x')},
        {"cut in the header", written.left(20)},
        {"cut in the pixels", written.left(written.size() - 1)},
        {"one byte too many", written + 'x'},
        {"a pixel changed", flipped},
        {"another view's file under this name", otherView},
    };
    // Each version replaces the file under the key's own name, and loading must give a null
    // picture every time.
    for (const auto& [what, contents] : damaged) {
        SCOPED_TRACE(what);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(contents);
        out.close();
        EXPECT_TRUE(views.load(key).picture.isNull());
    }
}

// A picture whose header claims another size than the view's is neither
// read nor drawn, however consistent the file is in itself.
TEST(SavedView, APictureOfAnotherSizeIsNotRead) {
    QTemporaryDir dir;
    const SavedViews views(dir.path());
    const SavedViewKey key = baseKey();
    SavedViewKey smaller = key;
    smaller.viewSize = QSize(320, 240);
    // A 480 by 360 pixel picture saved under a key that expects 960 by 720.
    ASSERT_TRUE(views.save(key, {pictureFor(smaller), {}, {}}));
    EXPECT_TRUE(views.load(key).picture.isNull());
}

// The folder keeps the views used last, within its budget; a view drawn by
// another build of the office is never found.
TEST(SavedView, TheFolderKeepsTheViewsUsedLastAndOnlyThisOfficesViews) {
    QTemporaryDir dir;
    // The second argument tags files with the office build. A SavedViews with another tag does not
    // see them.
    const SavedViews views(dir.path(), "office 7.4.7");
    std::vector<SavedViewKey> keys;
    // One key more than the budget, so saving the last one must remove a file.
    for (int i = 0; i < SavedViews::kMaxViews + 1; ++i) {
        SavedViewKey key = baseKey();
        // Widths 100, 101 and so on make each key distinct.
        key.viewSize = QSize(100 + i, 80);
        keys.push_back(key);
    }
    // Each view saved a little later than the one before, and the first
    // read again just before the last is saved.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-100);
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        ASSERT_TRUE(views.save(keys[i], {pictureFor(keys[i]), {}, {}}));
        // The office's tag stands between the key's name and the suffix.
        const QString stem = keys[i].fileName().chopped(int(std::strlen(".view")));
        const QStringList saved = QDir(dir.path()).entryList({stem + "*"}, QDir::Files);
        ASSERT_EQ(saved.size(), 1);
        QFile file(dir.path() + "/" + saved.first());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Dates file i to start plus i seconds, so later keys are newer. The test relies on that
        // order for which file goes.
        file.setFileTime(start.addSecs(static_cast<int>(i)), QFileDevice::FileModificationTime);
    }
    // Reading keys[0] counts as use, so it becomes the most recent despite its oldest date.
    ASSERT_FALSE(views.load(keys[0]).picture.isNull()) << "read again: used last";
    ASSERT_TRUE(views.save(keys.back(), {pictureFor(keys.back()), {}, {}}));

    // The budget is kept. keys[1], the oldest file not read again, is the one removed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), SavedViews::kMaxViews);
    EXPECT_FALSE(views.load(keys[0]).picture.isNull()) << "the view read again stays";
    EXPECT_TRUE(views.load(keys[1]).picture.isNull()) << "the view used longest ago goes";
    EXPECT_FALSE(views.load(keys.back()).picture.isNull());

    const SavedViews upgraded(dir.path(), "office 7.5.1");
    EXPECT_TRUE(upgraded.load(keys.back()).picture.isNull()) << "drawn by another office";
    EXPECT_FALSE(upgraded.holdsAny(keys.back().document));
}

TEST(SavedView, AFolderThatCannotBeWrittenIsOnlyNoCache) {
    QTemporaryDir dir;
    QFile blocker(dir.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent path is a plain file, so no folder can be made there. Saving fails, and every
    // read comes back empty.
    const SavedViews views(dir.path() + "/file/first-view");  // a folder inside a file
    const SavedViewKey key = baseKey();
    EXPECT_FALSE(views.save(key, {pictureFor(key), QPoint(3, 4), {}}));
    EXPECT_TRUE(views.load(key).picture.isNull());
    EXPECT_FALSE(views.holdsAny(key.document));
}

}  // namespace
