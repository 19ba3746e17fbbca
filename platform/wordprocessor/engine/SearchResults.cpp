#include "platform/wordprocessor/engine/SearchResults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/wordprocessor/engine/PageRectangles.h"

namespace wordprocessor {

SearchResults parseSearchResults(const std::string& json) {
    const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    SearchResults results{report.value(u"searchString").toString(), {}};
    for (const QJsonValue& match : report.value(u"searchResultSelection").toArray()) {
        std::vector<QRect> rects = parsePageRectangles(match.toObject().value(u"rectangles").toString().toStdString());
        if (!rects.empty())
            results.matches.push_back(std::move(rects));
    }
    return results;
}

}  // namespace wordprocessor
