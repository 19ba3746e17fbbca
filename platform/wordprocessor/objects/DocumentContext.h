#pragma once

#include <memory>
#include <string>

#include <QPointer>
#include <QString>

#include "platform/wordprocessor/engine/Engine.h"
#include "platform/wordprocessor/objects/PrintService.h"
#include "platform/wordprocessor/view/PageView.h"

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

    // FilePrintSetup's printer and PrintOut's jobs.
    std::unique_ptr<PrintService> printing;

    // Shows one of the word processor's own warnings, unless a script turned
    // alerts off.
    void warn(const QString& text) const;
    // Shows a warning whatever the alerts say: a failure that leaves the user
    // with nothing to look at is not one a script may silence.
    void report(const QString& text) const;
};

}  // namespace wordprocessor
