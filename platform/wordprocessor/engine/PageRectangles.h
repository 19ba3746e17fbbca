#pragma once

#include <string>
#include <vector>

#include <QRect>

namespace wordprocessor {

// The engine reports where its pages lie as text, "x, y, w, h; x, y, w, h"
// in twips. An entry that is not four integers is skipped.
std::vector<QRect> parsePageRectangles(const std::string& text);

}  // namespace wordprocessor
