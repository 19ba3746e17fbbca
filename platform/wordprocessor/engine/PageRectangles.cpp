/*
 * Turns the engine's rectangle text into QRects. Entries are split on ';', and each entry's fields
 * are split on ','. An entry without exactly four integer fields is dropped, so "0, 0, 10, 20"
 * gives QRect(0, 0, 10, 20), which is x, y, width and height.
 */
#include "platform/wordprocessor/engine/PageRectangles.h"

#include <array>

#include <QString>
#include <QStringList>

namespace wordprocessor {

std::vector<QRect> parsePageRectangles(const std::string& text) {
    std::vector<QRect> rects;
    for (const QString& part : QString::fromStdString(text).split(u';', Qt::SkipEmptyParts)) {
        const QStringList numbers = part.split(u',');
        if (numbers.size() != 4)
            continue;
        std::array<int, 4> v{};
        bool ok = true;
        // The loop stops at the first field that is not a number, and then the whole entry is
        // dropped.
        for (int i = 0; i < 4 && ok; ++i)
            v[i] = numbers[i].trimmed().toInt(&ok);
        if (ok)
            rects.emplace_back(v[0], v[1], v[2], v[3]);
    }
    return rects;
}

}  // namespace wordprocessor
