#include "platform/wordprocessor/WordDocument.h"

#include <cmath>

#include "platform/cups/Cups.h"
#include "platform/ole/AutomationError.h"
#include "platform/wordprocessor/PendingDocument.h"
#include "platform/wordprocessor/Preload.h"
#include "platform/wordprocessor/objects/OversizePrompt.h"
#include "platform/wordprocessor/objects/TurnOverPrompt.h"

namespace wordprocessor {
namespace {

// The document as the print service takes it.
std::vector<std::uint8_t> printablePdf(EngineDocument& document) {
    const QByteArray pdf = document.exportPdf();
    return std::vector<std::uint8_t>(pdf.begin(), pdf.end());
}

}  // namespace

WordDocument::WordDocument(std::shared_ptr<EngineDocument> document, QByteArray digest)
    : WordDocument(std::move(document), nullptr, std::move(digest)) {}

WordDocument::WordDocument(std::unique_ptr<Preload> loading, QByteArray digest)
    : WordDocument(nullptr, std::move(loading), std::move(digest)) {}

WordDocument::WordDocument(std::shared_ptr<EngineDocument> document, std::unique_ptr<Preload> loading,
                           QByteArray digest)
    : context_(std::make_shared<DocumentContext>()), digest_(std::move(digest)) {
    context_->engineDocument = std::move(document);
    if (loading)
        pending_ = std::make_shared<PendingDocument>(std::move(loading), [ctx = context_](auto arrived) {
            ctx->engineDocument = arrived;
            if (ctx->view)
                ctx->view->setDocument(std::move(arrived));
        });
    // The context owns the service, so the service may hold it by address.
    DocumentContext* ctx = context_.get();
    context_->printing = std::make_unique<PrintService>(
        moravel::cups::systemPrintSystem(),
        [ctx, pending = std::weak_ptr<PendingDocument>(pending_)] {
            // A script that prints while the document loads prints it once
            // loaded; a press of the window's print button waits with the
            // window's other input and does not come here before.
            if (const auto loading = pending.lock())
                loading->finishNow();
            if (!ctx->engineDocument)
                throw ole::AutomationError(ole::E_FAIL, "Документ не загружен — печатать нечего");
            return printablePdf(*ctx->engineDocument);
        },
        [ctx](const std::string& paper) {
            return askToTurnOver(ctx->view ? ctx->view->window() : nullptr, QString::fromStdString(paper));
        },
        [ctx](const OversizeQuestion& question) {
            return askAboutOversize(ctx->view ? ctx->view->window() : nullptr, question);
        });
    application_ = std::make_shared<Application>(context_);
    document_ = std::make_shared<Document>(context_, application_);
}

// The view is its site's: the container deletes it before the object.
WordDocument::~WordDocument() = default;

EngineDocument& WordDocument::engineDocument() const {
    if (pending_)
        pending_->finishNow();
    if (!context_->engineDocument)
        throw ole::AutomationError(ole::E_FAIL, "Документ не загружен");
    return *context_->engineDocument;
}

QWidget* WordDocument::createView(QWidget* site) {
    auto* view = new PageView(context_->engineDocument, site);
    if (!digest_.isEmpty())
        view->useSavedViews(SavedViews::inPrivateCache(), digest_);
    if (pending_ && pending_->loading())
        pending_->holdInputOf(site->window());
    else if (pending_ && !context_->engineDocument)
        view->setDocument(nullptr);  // it failed to load: no picture promises it
    view->setRulerVisible(context_->displayRulers);
    if (context_->pageFit != PageView::PageFitNone)
        view->setPageFit(context_->pageFit);
    else
        view->setZoomPercent(context_->percentage);
    // Queued by the view, so a message box never opens inside a paint.
    QObject::connect(view, &PageView::renderFailed, view, [ctx = context_](const QString& message) {
        ctx->report(QStringLiteral("Не удалось показать страницы документа: ") + message);
    });
    // The user zooms in the view; the object model reports what the view
    // shows, as the word processor's own view does.
    QObject::connect(view, &PageView::zoomChanged, view, [ctx = context_, view] {
        ctx->pageFit = view->pageFit();
        if (ctx->pageFit == PageView::PageFitNone)
            ctx->percentage = static_cast<int>(std::lround(view->zoomFactor() * 100));
    });
    // Once the first view is on screen the engine is idle: the first print
    // need not wait for the export then. Later draws find it under way.
    QObject::connect(view, &PageView::visibleAreaDrawn, view, [ctx = context_] {
        if (const std::shared_ptr<EngineDocument> document = ctx->engineDocument)
            ctx->printing->prepareInBackground([document] { return printablePdf(*document); });
    });
    context_->view = view;
    view->show();
    return view;
}

}  // namespace wordprocessor
