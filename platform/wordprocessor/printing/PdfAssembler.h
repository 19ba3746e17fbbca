#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/wordprocessor/printing/Paper.h"
#include "platform/wordprocessor/printing/PrintPlan.h"

class QPDF;

namespace moravel::printing {

// Cuts print jobs out of the document's PDF. The document is exported once and
// kept here in memory; each job becomes a PDF of its own that holds exactly its
// pages in its order, so the print system never sees a page selection.
// Failures raise moravel::Error(errc::PrintDocument).
class PdfAssembler {
public:
    explicit PdfAssembler(std::vector<std::uint8_t> documentPdf);
    ~PdfAssembler();
    PdfAssembler(const PdfAssembler&) = delete;
    PdfAssembler& operator=(const PdfAssembler&) = delete;

    int pageCount() const;
    // Each page's size as it is seen (turned as its /Rotate says), page n at n - 1.
    std::vector<PageSize> pageSizes() const;
    // The document's title, empty when it has none.
    std::string title() const;

    // A blank entry becomes an empty page with the media box (and rotation) of
    // the page it stands for, so that a manual-duplex back lines up with its
    // front. An entry that is not placed as it is goes on a new page of
    // `sheet`: the page shrunk onto it, or one half of the page (see
    // SheetLayout.h).
    std::vector<std::uint8_t> assemble(const PrintJob& job, const Paper& sheet = a4Paper()) const;

private:
    std::vector<std::uint8_t> bytes_;  // QPDF reads from these without copying
    std::unique_ptr<QPDF> document_;
};

}  // namespace moravel::printing
