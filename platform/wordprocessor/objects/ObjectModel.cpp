/*
 * Builds the member tables of an embedded document's automation objects, each a DispatchObject
 * whose lambdas share one DocumentContext. The chain Document, Window, Pane, View, Zoom is built
 * in the constructors, each child made once and handed out by object(). Settings are written to
 * the context first and passed to the view only while one exists, so a script may set them before
 * the document is shown. The context's warning boxes are also here.
 */
#include "platform/wordprocessor/objects/ObjectModel.h"

#include <cmath>

#include <QMessageBox>
#include <QString>

#include "platform/ole/AutomationError.h"
#include "platform/ole/Utf8.h"
#include "platform/wordprocessor/objects/PrintRequest.h"

namespace wordprocessor {

using ole::Variant;

namespace {

// The getter owns the child, keeping it alive and giving back the same instance on every read.
std::function<Variant()> object(std::shared_ptr<ole::Dispatch> child) {
    return [child = std::move(child)] { return Variant::fromDispatch(child); };
}

// The bounds are inclusive: with 10 to 500, 500 passes and 501 throws E_INVALIDARG naming the
// allowed range.
std::int32_t intInRange(const Variant& value, std::int32_t low, std::int32_t high, const char* what) {
    const std::int32_t v = value.toInt();
    if (v < low || v > high)
        throw ole::AutomationError(ole::E_INVALIDARG, std::string("Недопустимое значение ") + what + ": " +
                                                          std::to_string(v) + " (допустимо от " + std::to_string(low) +
                                                          " до " + std::to_string(high) + ")");
    return v;
}

}  // namespace

void DocumentContext::warn(const QString& text) const {
    if (displayAlerts)
        report(text);
}

// The box is parented to the view's window while a view exists, and has no parent otherwise.
void DocumentContext::report(const QString& text) const {
    // The text carries the engine's own words, which are not markup.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Документ Word"), text, QMessageBox::Ok,
                    view ? view->window() : nullptr);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

WordBasic::WordBasic(std::shared_ptr<DocumentContext> context) : context_(std::move(context)) {
    // Each lambda copies the shared pointer, so the context lives as long as any table that holds
    // one.
    auto ctx = context_;
    // The switch is accepted for scripts written against the real thing; the
    // system default printer is never touched whatever it says.
    addMember(method(u"FilePrintSetup", {u"Printer", u"DoNotSetAsSysDefault"}, [ctx](const Arguments& args) {
        // args[0] is Printer and args[1] is DoNotSetAsSysDefault, in the order declared just
        // above.
        if (args[0].isOmitted())
            throw ole::AutomationError(ole::DISP_E_PARAMNOTFOUND, "FilePrintSetup: не указан принтер (Printer)");
        if (!args[1].isOmitted())
            (void)args[1].toInt();
        // The printer name arrives as UTF-16 and is passed to the print service as UTF-8.
        ctx->printing->selectPrinter(ole::toUtf8(args[0].toString()));
        return Variant();
    }));
}

Application::Application(std::shared_ptr<DocumentContext> context)
    : context_(std::move(context)), wordBasic_(std::make_shared<WordBasic>(context_)) {
    auto ctx = context_;
    addMember(property(
        u"DisplayAlerts", [ctx] { return Variant::fromBool(ctx->displayAlerts); },
        [ctx](const Variant& v) { ctx->displayAlerts = v.toBool(); }));
    // wordBasic_ is made once in the initializer, so this property gives the same WordBasic on
    // every read.
    addMember(property(u"WordBasic", object(wordBasic_)));
    // There is no put, so invoke refuses a write to ActivePrinter as read-only.
    addMember(property(u"ActivePrinter", [ctx] {
        return Variant::fromString(QString::fromStdString(ctx->printing->activePrinter()).toStdU16String());
    }));
    // invoke has already placed positional and named arguments into the slots of
    // printOutParameters().
    addMember(method(u"PrintOut", printOutParameters(), [ctx](const Arguments& args) {
        ctx->printing->print(readPrintOutArguments(args));
        return Variant();
    }));
}

Zoom::Zoom(const std::shared_ptr<DocumentContext>& ctx) {
    addMember(property(
        u"PageFit", [ctx] { return Variant::fromInt(ctx->pageFit); },
        [ctx](const Variant& v) {
            // The valid range is the enum's span from PageFitNone to PageFitBestFit. Leaving a fit
            // shown at zoomFactor 1.234 stores lround(123.4) = 123 and applies it.
            const int fit = intInRange(v, PageView::PageFitNone, PageView::PageFitBestFit, "PageFit");
            // Leaving a fit keeps the magnification the fit produced.
            if (fit == PageView::PageFitNone && ctx->pageFit != PageView::PageFitNone && ctx->view)
                ctx->percentage = static_cast<int>(std::lround(ctx->view->zoomFactor() * 100));
            ctx->pageFit = fit;
            // Without a view only the context changes, and the view takes the values over when it
            // is created.
            if (ctx->view) {
                if (fit == PageView::PageFitNone)
                    ctx->view->setZoomPercent(ctx->percentage);
                else
                    ctx->view->setPageFit(fit);
            }
        }));
    addMember(property(
        u"Percentage",
        [ctx] {
            // With a fit the magnification follows the window.
            if (ctx->view && ctx->pageFit != PageView::PageFitNone)
                return Variant::fromInt(static_cast<std::int32_t>(std::lround(ctx->view->zoomFactor() * 100)));
            // Without a fit, or without a view even while a fit is set, the stored value is
            // returned.
            return Variant::fromInt(ctx->percentage);
        },
        [ctx](const Variant& v) {
            // intInRange throws before anything is assigned, so a value of 5 leaves both
            // percentage and fit as they were.
            ctx->percentage = intInRange(v, 10, 500, "Percentage");
            ctx->pageFit = PageView::PageFitNone;  // an explicit magnification ends any fit
            if (ctx->view)
                ctx->view->setZoomPercent(ctx->percentage);
        }));
}

View::View(const std::shared_ptr<DocumentContext>& context) {
    addMember(property(u"Zoom", object(std::make_shared<Zoom>(context))));
}

Pane::Pane(const std::shared_ptr<DocumentContext>& ctx) {
    addMember(property(
        u"DisplayRulers", [ctx] { return Variant::fromBool(ctx->displayRulers); },
        [ctx](const Variant& v) {
            // The value is stored even when no view exists, so it still applies once one is shown.
            ctx->displayRulers = v.toBool();
            if (ctx->view)
                ctx->view->setRulerVisible(ctx->displayRulers);
        }));
    addMember(property(u"View", object(std::make_shared<View>(ctx))));
}

Window::Window(const std::shared_ptr<DocumentContext>& context) {
    addMember(property(u"ActivePane", object(std::make_shared<Pane>(context))));
}

// Window is made here, but Application comes in from outside and is returned as that same object.
Document::Document(const std::shared_ptr<DocumentContext>& context, std::shared_ptr<Application> application) {
    addMember(property(u"ActiveWindow", object(std::make_shared<Window>(context))));
    addMember(property(u"Application", object(std::move(application))));
}

}  // namespace wordprocessor
