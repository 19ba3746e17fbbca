/*
 * Renders each page of an in-memory PDF through Poppler into an image of a fixed logical height.
 * One failed page, or an unreadable or locked document, gives no images at all rather than a
 * partial set.
 */
#include "platform/wordprocessor/printing/SheetPreview.h"

#include <poppler-qt6.h>

#include <memory>

#include <QByteArray>

namespace moravel::printing {

std::vector<QImage> previewSheets(std::span<const std::uint8_t> pdf, int height, double pixelRatio) {
    const QByteArray bytes(reinterpret_cast<const char*>(pdf.data()), static_cast<qsizetype>(pdf.size()));
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    if (!document || document->isLocked())
        return {};
    // Smoothed, or thin type and the trim marks vanish at this size.
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);

    std::vector<QImage> sheets;
    for (int i = 0; i < document->numPages(); ++i) {
        const std::unique_ptr<Poppler::Page> page = document->page(i);
        if (!page)
            return {};
        const QSizeF points = page->pageSizeF();
        const double dpi = 72.0 * height * pixelRatio / points.height();
        QImage image = page->renderToImage(dpi, dpi);
        if (image.isNull())
            return {};
        image.setDevicePixelRatio(pixelRatio);
        sheets.push_back(std::move(image));
    }
    return sheets;
}

}  // namespace moravel::printing
