#include "platform/wordprocessor/engine/SearchResults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/wordprocessor/engine/PageRectangles.h"

namespace wordprocessor {

namespace {

// The engine's transliteration flag that makes a search ignore case.
constexpr int kIgnoreCase = 0x100;
constexpr int kFindAll = 1;
// The engine's two ways of naming a regular expression search; both are read.
constexpr int kRegularExpression = 1;
constexpr int kRegularExpression2 = 2;

QJsonObject unoArgument(const char* type, const QJsonValue& value) {
    return QJsonObject{{"type", QString::fromLatin1(type)}, {"value", value}};
}

}  // namespace

std::string findAllArguments(const QString& text) {
    const QJsonObject args{
        {"SearchItem.SearchString", unoArgument("string", text)},
        {"SearchItem.Backward", unoArgument("boolean", "false")},
        {"SearchItem.Command", unoArgument("long", QString::number(kFindAll))},
        {"SearchItem.TransliterateFlags", unoArgument("long", QString::number(kIgnoreCase))},
    };
    return QJsonDocument(args).toJson(QJsonDocument::Compact).toStdString();
}

QString everyWordPattern() { return QStringLiteral("\\S+"); }

std::string everyWordArguments() {
    const QJsonObject args{
        {"SearchItem.SearchString", unoArgument("string", everyWordPattern())},
        {"SearchItem.Backward", unoArgument("boolean", "false")},
        {"SearchItem.Command", unoArgument("long", QString::number(kFindAll))},
        {"SearchItem.AlgorithmType", unoArgument("short", QString::number(kRegularExpression))},
        {"SearchItem.AlgorithmType2", unoArgument("short", QString::number(kRegularExpression2))},
    };
    return QJsonDocument(args).toJson(QJsonDocument::Compact).toStdString();
}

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
