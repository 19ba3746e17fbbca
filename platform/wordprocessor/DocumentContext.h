#pragma once

#include <memory>
#include <string>

#include <QPointer>
#include <QString>

#include "platform/wordprocessor/Engine.h"
#include "platform/wordprocessor/PageView.h"

namespace moravel::printing {
class PdfAssembler;
}

namespace wordprocessor {

// What the automation objects and the view of one embedded document share.
// The settings are kept here so that a script may set them before the object
// is shown; the view takes them over when it is created.
struct DocumentContext {
    std::shared_ptr<EngineDocument> engineDocument;
    QPointer<PageView> view;  // null until shown, and after the site is gone

    bool displayRulers = true;
    int pageFit = PageView::PageFitNone;
    int percentage = 100;
    bool displayAlerts = true;

    // The printer PrintOut sends to, as FilePrintSetup chose it; empty until
    // then, which means the print system's default at the time of printing.
    std::string activePrinter;
    // The document's pages as print-ready PDF, cut into jobs on every print;
    // made on the first print.
    std::shared_ptr<const moravel::printing::PdfAssembler> printablePages;

    // Shows one of the word processor's own warnings, unless a script turned
    // alerts off.
    void warn(const QString& text) const;
};

}  // namespace wordprocessor
