/*
 * Holds the exported document PDF in memory through QPDF and builds a separate PDF for each print
 * job. The constructor parses the bytes once and pushes inherited attributes onto every page.
 * pageCount, pageSizes and title read that parsed document. assemble copies the pages a job names
 * into a fresh QPDF, hands resized and half pages to sheetPage, and makes blank pages itself. Any
 * QPDF failure surfaces as Error with the library's message as detail.
 */
#include "platform/wordprocessor/printing/PdfAssembler.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <string>

#include "platform/errors/Error.h"
#include "platform/wordprocessor/printing/PdfAssemblerSheets.h"

namespace moravel::printing {
namespace {

QPDFObjectHandle blankPageLike(QPDF& target, QPDFPageObjectHelper source) {
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    // Only numbers are taken over, so nothing of the source document is
    // dragged into the job with the blank.
    const QPDFObjectHandle::Rectangle box = source.getMediaBox().getArrayAsRectangle();
    page.replaceKey("/MediaBox", QPDFObjectHandle::newFromRectangle(box));
    QPDFObjectHandle rotate = source.getAttribute("/Rotate", false);
    // A /Rotate that is not an integer is dropped, so the blank is then unrotated.
    if (rotate.isInteger())
        page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(rotate.getIntValue()));
    page.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
    // Empty resources and an empty content stream make a page that draws nothing. It is made
    // indirect because a page tree holds its pages as indirect objects.
    page.replaceKey("/Contents", target.newStream(std::string()));
    return target.makeIndirectObject(page);
}

}  // namespace

PdfAssembler::PdfAssembler(std::vector<std::uint8_t> documentPdf)
    : bytes_(std::move(documentPdf)), document_(std::make_unique<QPDF>()) {
    try {
        document_->setSuppressWarnings(true);
        // The input is always the engine's own export: a file that needs
        // repair is a truncated or broken export, and a repaired one could
        // print the wrong pages.
        document_->setAttemptRecovery(false);
        document_->processMemoryFile("document", reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
        // Inherited attributes must sit on each page before pages are copied
        // one by one into another document.
        document_->pushInheritedAttributesToPage();
    } catch (const std::exception& e) {
        // Every parse failure, including one that recovery might have repaired, becomes an Error
        // carrying QPDF's message.
        throw Error(errc::PrintDocument, "PDF документа для печати повреждён или неполон: печать отменена", e.what());
    }
}

PdfAssembler::~PdfAssembler() = default;

int PdfAssembler::pageCount() const {
    // Counts pages in page-tree order, the same numbering pageSizes and assemble use.
    return static_cast<int>(QPDFPageDocumentHelper(*document_).getAllPages().size());
}

std::vector<PageSize> PdfAssembler::pageSizes() const {
    std::vector<PageSize> sizes;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*document_).getAllPages())
        sizes.push_back(seenSize(page));
    return sizes;
}

std::string PdfAssembler::title() const {
    QPDFObjectHandle info = document_->getTrailer().getKey("/Info");
    // A missing /Info or /Title, or a title that is not a string, yields an empty string.
    QPDFObjectHandle title = info.isDictionary() ? info.getKey("/Title") : QPDFObjectHandle::newNull();
    return title.isString() ? title.getUTF8Value() : std::string();
}

std::vector<std::uint8_t> PdfAssembler::assemble(const PrintJob& job, const Paper& sheet) const {
    if (job.empty())
        throw Error(errc::PrintDocument, "Нет страниц для печати");
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*document_).getAllPages();
    // Every entry is checked before any output is built, so one bad page number fails the whole
    // job without partial work.
    for (const PlanEntry& entry : job) {
        if (entry.page < 1 || static_cast<std::size_t>(entry.page) > pages.size()) {
            throw Error(errc::PrintDocument, "Страницы " + std::to_string(entry.page) +
                                                 " нет в документе (всего страниц: " + std::to_string(pages.size()) +
                                                 ")");
        }
    }

    try {
        QPDF output;
        output.emptyPDF();
        QPDFPageDocumentHelper outputPages(output);
        for (const PlanEntry& entry : job) {
            QPDFPageObjectHelper& source = pages[static_cast<std::size_t>(entry.page - 1)];
            // Every placement other than AsIs goes to sheetPage, blank or not, because such a
            // blank must take the sheet's size rather than the page's.
            if (entry.placement != Placement::AsIs) {
                outputPages.addPage(QPDFPageObjectHelper(sheetPage(output, source, entry, sheet)), false);
                continue;
            }
            if (entry.blank) {
                outputPages.addPage(QPDFPageObjectHelper(blankPageLike(output, source)), false);
                continue;
            }
            // A page listed twice must still be two page objects: one object
            // may appear only once in a page tree.
            QPDFObjectHandle copy = output.copyForeignObject(source.getObjectHandle());
            for (QPDFPageObjectHelper& present : outputPages.getAllPages()) {
                if (present.getObjectHandle().getObjGen() == copy.getObjGen()) {
                    copy = output.makeIndirectObject(copy.shallowCopy());
                    break;
                }
            }
            outputPages.addPage(QPDFPageObjectHelper(copy), false);
        }

        QPDFWriter writer(output);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        const auto* data = buffer->getBuffer();
        // The writer's buffer is copied into the returned vector, so the result outlives the local
        // QPDF.
        return {data, data + buffer->getSize()};
    } catch (const std::exception& e) {
        throw Error(errc::PrintDocument, "Не удалось подготовить страницы к печати", e.what());
    }
}

}  // namespace moravel::printing
