#include "platform/wordprocessor/view/SavedView.h"

#include <cstdlib>
#include <cstring>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/log/Log.h"
#include "platform/wordprocessor/engine/Installation.h"
#include "platform/wordprocessor/engine/Profile.h"

namespace wordprocessor {
namespace {

constexpr quint32 kMagic = 0x4d565356;  // "MVSV"
// Raised whenever the file's layout or what a view draws changes.
constexpr quint32 kFormat = 2;
constexpr const char* kSuffix = ".view";
// A picture larger than this on either side is no view of this program's.
constexpr int kMaxEdge = 16384;

// Enough to tell a damaged picture from the one written, and cheap next to
// reading it: a view's pixels are megabytes, read while the user waits.
quint64 checksum(const QImage& image) {
    quint64 hash = 0xcbf29ce484222325ULL;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        const qsizetype bytes = qsizetype(image.width()) * 4;
        qsizetype i = 0;
        for (; i + 8 <= bytes; i += 8) {
            quint64 word;
            std::memcpy(&word, line + i, 8);
            hash = (hash ^ word) * 0x100000001b3ULL;
            hash ^= hash >> 29;
        }
        for (; i < bytes; ++i)
            hash = (hash ^ line[i]) * 0x100000001b3ULL;
    }
    return hash;
}

void writeKey(QDataStream& out, const SavedViewKey& key) {
    out << key.document << qint32(key.viewSize.width()) << qint32(key.viewSize.height()) << key.devicePixelRatio
        << qint32(key.fit);
}

SavedViewKey readKey(QDataStream& in) {
    SavedViewKey key;
    qint32 width = 0, height = 0, fit = 0;
    in >> key.document >> width >> height >> key.devicePixelRatio >> fit;
    key.viewSize = QSize(width, height);
    key.fit = fit;
    return key;
}

}  // namespace

QString SavedViewKey::fileName() const {
    QByteArray rest;
    QDataStream out(&rest, QIODevice::WriteOnly);
    out << kFormat;
    writeKey(out, *this);
    return QString::fromLatin1(document.toHex()) + u'-' +
           QString::fromLatin1(QCryptographicHash::hash(rest, QCryptographicHash::Sha256).toHex().left(32)) + kSuffix;
}

QByteArray documentDigest(std::span<const std::uint8_t> bytes) {
    return QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
        QCryptographicHash::Sha256);
}

SavedViews SavedViews::inPrivateCache() {
    static const QByteArray office = QByteArray::fromStdString(installationFingerprint(kOfficeProgramDir));
    return SavedViews(QString::fromStdString(privateCacheDirectory()) + QStringLiteral("/first-view"), office);
}

// The office's build is part of each name, so that a view drawn by another
// build is never found; names stay grouped by document.
QString SavedViews::officeTag() const {
    if (office_.isEmpty())
        return {};
    return u'-' + QString::fromLatin1(QCryptographicHash::hash(office_, QCryptographicHash::Sha256).toHex().left(16));
}

QString SavedViews::pathOf(const SavedViewKey& key) const {
    QString name = key.fileName();
    name.insert(name.size() - qsizetype(std::strlen(kSuffix)), officeTag());
    return folder_ + u'/' + name;
}

void SavedViews::evict() const {
    // Most recently used first: a view read is touched, so that the views
    // of the window sizes in use stay.
    const QFileInfoList files = QDir(folder_).entryInfoList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Time);
    qint64 bytes = 0;
    for (int i = 0; i < files.size(); ++i) {
        bytes += files[i].size();
        if (i >= kMaxViews || bytes > kMaxBytes) {
            qCInfo(moravelView).noquote() << "saved view dropped, past the cache's budget:" << files[i].fileName();
            QFile::remove(files[i].filePath());
        }
    }
}

bool SavedViews::holdsAny(const QByteArray& document) const {
    if (document.isEmpty())
        return false;
    // Only views this office drew count.
    const QString pattern = QString::fromLatin1(document.toHex()) + QStringLiteral("-*") + officeTag() + kSuffix;
    return !QDir(folder_).entryList({pattern}, QDir::Files).isEmpty();
}

SavedView SavedViews::load(const SavedViewKey& key) const {
    QFile file(pathOf(key));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream in(&file);
    quint32 magic = 0, format = 0;
    qint32 width = 0, height = 0, scrollX = 0, scrollY = 0, maximumX = 0, maximumY = 0;
    quint64 sum = 0;
    in >> magic >> format;
    if (in.status() != QDataStream::Ok || magic != kMagic || format != kFormat)
        return {};
    const SavedViewKey saved = readKey(in);
    in >> scrollX >> scrollY >> maximumX >> maximumY >> width >> height >> sum;
    // The picture must be the view's own size in pixels, and the file must
    // hold exactly that many, before anything is allocated for it: a
    // picture of another size would be drawn unscaled over stale pixels.
    const QSize expected = (QSizeF(key.viewSize) * key.devicePixelRatio).toSize();
    if (in.status() != QDataStream::Ok || !(saved == key) || width <= 0 || height <= 0 || width > kMaxEdge ||
        height > kMaxEdge || std::abs(width - expected.width()) > 1 || std::abs(height - expected.height()) > 1 ||
        file.size() - file.pos() != qint64(width) * height * 4) {
        qCInfo(moravelView) << "saved view not used: its header does not match the view";
        return {};
    }
    QImage picture(width, height, QImage::Format_RGB32);
    const qsizetype bytes = picture.sizeInBytes();
    if (picture.isNull() || file.read(reinterpret_cast<char*>(picture.bits()), bytes) != bytes ||
        checksum(picture) != sum) {
        qCInfo(moravelView) << "saved view not used: its pixels are not as written";
        return {};
    }
    picture.setDevicePixelRatio(key.devicePixelRatio);
    // Used: the last to go when the folder is over its budget.
    file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    qCInfo(moravelView).noquote() << "saved view used:" << QFileInfo(file).fileName();
    return {picture, QPoint(scrollX, scrollY), QPoint(maximumX, maximumY)};
}

bool SavedViews::holds(const SavedViewKey& key) const { return QFile::exists(pathOf(key)); }

bool SavedViews::save(const SavedViewKey& key, const SavedView& view) const {
    if (holds(key))
        return true;
    const QString path = pathOf(key);
    const QImage pixels = view.picture.convertToFormat(QImage::Format_RGB32);
    if (pixels.isNull() || !QDir().mkpath(folder_))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QDataStream out(&file);
        out << kMagic << kFormat;
        writeKey(out, key);
        out << qint32(view.scroll.x()) << qint32(view.scroll.y()) << qint32(view.scrollMaximum.x())
            << qint32(view.scrollMaximum.y()) << qint32(pixels.width()) << qint32(pixels.height()) << checksum(pixels);
    }
    for (int y = 0; y < pixels.height(); ++y)
        file.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), qsizetype(pixels.width()) * 4);
    if (!file.commit())
        return false;
    qCInfo(moravelView).noquote() << "saved view saved:" << QFileInfo(path).fileName();
    evict();
    return true;
}

}  // namespace wordprocessor
