#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "platform/wordprocessor/printing/PaperPlan.h"

class QWidget;

namespace wordprocessor {

// Pages that are larger than any paper the printer has.
// Each member has its own initializer, so that a brace list may stop after
// the first three without a warning.
struct OversizeQuestion {
    std::string printer{};
    std::vector<int> pages{};  // document page numbers, ascending
    std::string pagePaper{};   // what they are meant for: "A3"
    // The first of those pages as a choice prints it: the PDF that would be
    // sent, made when asked for, so that only a question that shows it pays.
    std::function<std::vector<std::uint8_t>(moravel::printing::Oversize)> sheetsPdf{};
    // The scale of the page on the sheets of each choice, in percent.
    int twoSheetsPercent = 100;
    int fittedPercent = 100;
};

// The question's words: which pages, on which printer, and the choices with
// their real scale.
QString oversizeQuestionText(const OversizeQuestion& question);

// Asks once per print what to do with those pages: two A4 sheets at nearly
// full size (the default), fitted to one A4 sheet, or nothing printed at all
// (empty). Each choice's button shows the sheets it prints.
// Like the turn-over question it is part of printing, asked whether or not
// alerts are on.
std::optional<moravel::printing::Oversize> askAboutOversize(QWidget* parent, const OversizeQuestion& question);

// Tests that drive the whole program replace the box, which would block them.
using OversizePrompt =
    std::function<std::optional<moravel::printing::Oversize>(QWidget* parent, const OversizeQuestion& question)>;
// Installs `prompt` (an empty function restores the real box) and returns the
// previous one.
OversizePrompt setOversizePrompt(OversizePrompt prompt);

}  // namespace wordprocessor
