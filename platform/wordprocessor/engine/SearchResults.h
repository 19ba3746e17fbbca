#pragma once

#include <string>
#include <vector>

#include <QRect>
#include <QString>

namespace wordprocessor {

// What the engine reports when a search ends: the text searched for and each
// match as its rectangles in twips, in the document's order.
struct SearchResults {
    QString text;
    std::vector<std::vector<QRect>> matches;
};

// The arguments of the engine's search command for every match of `text`,
// regardless of case.
std::string findAllArguments(const QString& text);
// The same for every run of characters other than white space: every word.
// Its report names everyWordPattern() as the text searched for.
std::string everyWordArguments();
QString everyWordPattern();

// Reads the engine's JSON report of a search's matches. A report that is not
// such JSON gives no matches; a match without rectangles is skipped.
SearchResults parseSearchResults(const std::string& json);

}  // namespace wordprocessor
