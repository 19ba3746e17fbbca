#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

// What each edition must show, as its author laid it out. Labels size
// themselves to their text in the font at hand, so only where they stand is
// fixed; every other component keeps its designed size.
namespace edition_facts {

// Page sizes in twips, short side first: the engine may lay an A3 table out
// in landscape, which is the same paper.
struct Paper {
    const char* name;
    int shortSide;
    int longSide;
};
inline constexpr Paper A4{"A4", 11906, 16838};
inline constexpr Paper A3{"A3", 16838, 23811};

struct Label {
    QPoint pos;
    QString text;
};

struct Edition {
    std::string_view name;
    QString mainCaption;
    QString dialogCaption;
    QSize dialogClient;
    Label label3;
    Label label8;
    std::optional<Label> label9;  // the second paper note, where there is one
    QRect startButton;
    QRect quitButton;
    std::vector<Paper> pages;
};

inline const std::vector<Edition>& editions() {
    static const std::vector<Edition> all = {
        {"modals",
         QString::fromUtf8("Таблицы всех английских модальных глаголов - автор Орвиндар"),
         QString::fromUtf8("2 Таблицы всех английских модальных глаголов для предварительного просмотра"),
         {617, 304},
         {{64, 71}, QStringLiteral("MODAL VERBS GRAPHICS")},
         {{64, 138}, QString::fromUtf8("Для принтера формата А4 - маленькая Таблица")},
         Label{{64, 169}, QString::fromUtf8("Для принтера формата А3 - большая Таблица")},
         {432, 264, 75, 25},
         {532, 264, 75, 25},
         {A4, A3}},
        {"tenses",
         QString::fromUtf8("Английские времена в 2-х залогах - автор Орвиндар"),
         QString::fromUtf8("2 Таблицы английских времен в 2-х залогах для предварительного просмотра"),
         {617, 265},
         {{45, 71}, QStringLiteral("ENGLISH TENSES GRAPHICS")},
         {{45, 130}, QString::fromUtf8("Только для принтера формата А3 - большая Таблица")},
         std::nullopt,
         {420, 224, 75, 25},
         {532, 224, 75, 25},
         {A3}},
    };
    return all;
}

// The facts for `name`, or null for an edition nobody described yet.
inline const Edition* find(std::string_view name) {
    for (const Edition& e : editions())
        if (e.name == name)
            return &e;
    return nullptr;
}

}  // namespace edition_facts
