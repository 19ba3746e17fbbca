#pragma once

#include <cstdint>
#include <span>

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

namespace wordprocessor {

// What a saved first view shows: one document, in a view of one size at one
// pixel ratio and fit. A picture is valid for exactly this and nothing else.
struct SavedViewKey {
    QByteArray document;  // documentDigest() of the document's bytes
    QSize viewSize;       // the visible area, in logical pixels
    double devicePixelRatio = 1;
    int fit = 0;

    bool operator==(const SavedViewKey&) const = default;
    // The file the picture is kept in: the document's digest, then a digest
    // of the rest, so that the views of one document are found by name.
    QString fileName() const;
};

QByteArray documentDigest(std::span<const std::uint8_t> bytes);

// The pixels of a view, and where its scroll bars stood when they were taken.
struct SavedView {
    QImage picture;  // null when there is none
    QPoint scroll;
    QPoint scrollMaximum;  // the horizontal and the vertical bar's
};

// The first views saved in one folder, one file each. A picture is written
// once, whole or not at all, and read back only when every part of its key,
// the office that drew it, its size and every pixel are as written; anything
// else reads as no picture. The folder is a cache: it keeps the few views
// used last and removes the rest. Nothing here raises: a cache that cannot be
// read or written is only slower.
class SavedViews {
public:
    // How much the folder keeps: views, and bytes.
    static constexpr int kMaxViews = 4;
    static constexpr qint64 kMaxBytes = qint64{64} * 1024 * 1024;

    // `office` tells the office build that draws the views: after an
    // upgrade its pictures may differ from what the live view shows.
    explicit SavedViews(QString folder, QByteArray office = {})
        : folder_(std::move(folder)), office_(std::move(office)) {}
    // The folder in the program's private cache, for the installed office.
    static SavedViews inPrivateCache();

    const QString& folder() const { return folder_; }
    // Whether any view of the document with this digest is saved.
    bool holdsAny(const QByteArray& document) const;
    // Whether a view is saved for `key` (whether it reads back or not).
    bool holds(const SavedViewKey& key) const;
    // The view saved for `key`, or one with a null picture. A file whose
    // picture is not the view's size in pixels is not even read.
    SavedView load(const SavedViewKey& key) const;
    // Saves `view` for `key` unless one is saved already, then removes the
    // views used longest ago past the folder's budget. Returns whether a
    // view is now saved for it.
    bool save(const SavedViewKey& key, const SavedView& view) const;

private:
    QString officeTag() const;
    QString pathOf(const SavedViewKey& key) const;
    void evict() const;

    QString folder_;
    QByteArray office_;
};

}  // namespace wordprocessor
