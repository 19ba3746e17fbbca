/*
 * Builds the JSON arguments of the engine's search command and reads its report back. findAll
 * gives the shared base of search string, forward direction and command. findAllArguments adds the
 * flag that ignores case, and everyWordArguments adds both algorithm types for a regular
 * expression over everyWordPattern(). parseSearchResults takes the searched text and turns each
 * match's rectangle string into rectangles through parsePageRectangles.
 */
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

// Each argument becomes an object of the form {"type": ..., "value": ...}; the boolean and the
// numbers below are passed as strings, such as "false".
QJsonObject unoArgument(const char* type, const QJsonValue& value) {
    return QJsonObject{{"type", QString::fromLatin1(type)}, {"value", value}};
}

// Every match of `text`, from the start of the document.
QJsonObject findAll(const QString& text) {
    return QJsonObject{
        {"SearchItem.SearchString", unoArgument("string", text)},
        {"SearchItem.Backward", unoArgument("boolean", "false")},
        {"SearchItem.Command", unoArgument("long", QString::number(kFindAll))},
    };
}

// The compact form is one line without spaces, e.g. {"a":{"type":"long","value":"1"}}.
std::string compact(const QJsonObject& args) {
    return QJsonDocument(args).toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace

std::string findAllArguments(const QString& text) {
    QJsonObject args = findAll(text);
    // Only this search ignores case; everyWordArguments sets no transliteration flag at all.
    args.insert("SearchItem.TransliterateFlags", unoArgument("long", QString::number(kIgnoreCase)));
    return compact(args);
}

QString everyWordPattern() { return QStringLiteral("\\S+"); }

std::string everyWordArguments() {
    QJsonObject args = findAll(everyWordPattern());
    args.insert("SearchItem.AlgorithmType", unoArgument("short", QString::number(kRegularExpression)));
    args.insert("SearchItem.AlgorithmType2", unoArgument("short", QString::number(kRegularExpression2)));
    return compact(args);
}

SearchResults parseSearchResults(const std::string& json) {
    // Text that is not a JSON object gives an empty object here, so the results have empty text
    // and no matches.
    const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    SearchResults results{report.value(u"searchString").toString(), {}};
    for (const auto& match : report.value(u"searchResultSelection").toArray()) {
        // The rectangles come as one string. A match whose string gives no rectangle is dropped,
        // so positions in matches need not line up with the report's array.
        std::vector<QRect> rects = parsePageRectangles(match.toObject().value(u"rectangles").toString().toStdString());
        if (!rects.empty())
            results.matches.push_back(std::move(rects));
    }
    return results;
}

}  // namespace wordprocessor
