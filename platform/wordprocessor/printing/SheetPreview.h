#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <QImage>

namespace moravel::printing {

// Each sheet of a print-ready PDF as a picture `height` pixels high (at
// `pixelRatio`, for a sharp picture at any display scale), drawn from the very
// bytes that would be sent, so that what the user is shown cannot disagree
// with what comes out of the printer. Empty when the PDF cannot be read.
std::vector<QImage> previewSheets(std::span<const std::uint8_t> pdf, int height, double pixelRatio);

}  // namespace moravel::printing
