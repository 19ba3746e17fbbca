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

// The pixels of a view and where it was scrolled to when they were taken.
struct SavedView {
    QImage picture;  // null when there is none
    QPoint scroll;
};

// The first views saved in one folder, one file each. A picture is written
// once, whole or not at all, and read back only when every part of its key
// and every pixel is as written; anything else reads as no picture. Nothing
// here raises: a cache that cannot be read or written is only slower.
class SavedViews {
public:
    explicit SavedViews(QString folder) : folder_(std::move(folder)) {}
    // The folder in the program's private cache.
    static SavedViews inPrivateCache();

    const QString& folder() const { return folder_; }
    // Whether any view of the document with this digest is saved.
    bool holdsAny(const QByteArray& document) const;
    // Whether a view is saved for `key` (whether it reads back or not).
    bool holds(const SavedViewKey& key) const;
    // The view saved for `key`, or one with a null picture.
    SavedView load(const SavedViewKey& key) const;
    // Saves `view` for `key` unless one is saved already. Returns whether a
    // view is now saved for it.
    bool save(const SavedViewKey& key, const SavedView& view) const;

private:
    QString folder_;
};

}  // namespace wordprocessor
