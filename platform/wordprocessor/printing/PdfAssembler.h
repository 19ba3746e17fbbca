#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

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

    // A blank entry becomes an empty page with the media box (and rotation) of
    // the page it stands for, so that a manual-duplex back lines up with its
    // front.
    std::vector<std::uint8_t> assemble(const PrintJob& job) const;

private:
    std::vector<std::uint8_t> bytes_;  // QPDF reads from these without copying
    std::unique_ptr<QPDF> document_;
};

}  // namespace moravel::printing
