/*
 * Builds small labelled PDFs with qpdf, reads back each page's media box and rotation, and gets
 * page text and word positions from the external pdftotext command. makeLabelledPdf writes pages
 * that all share one font object, each showing its own "PAGE n". inspectPdf reopens those bytes
 * and reports the box each page actually uses, and whether the page holds that box itself.
 * pageTexts writes bytes to a temporary file, runs `pdftotext -layout` on it and splits the output
 * into pages, and labelledPages reads the label numbers out of that text. pageWords parses
 * `pdftotext -bbox` output for a file, and measuredScale compares two such pages.
 */
#include "PdfFixture.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <stdexcept>

namespace moravel::printing::testing {

std::vector<std::uint8_t> makeLabelledPdf(const std::vector<FixturePage>& pages, double inheritedWidth,
                                          double inheritedHeight) {
    QPDF pdf;
    pdf.emptyPDF();

    // The font is made indirect so that each page's /F1 refers to this one object instead of
    // holding its own dictionary.
    QPDFObjectHandle font = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
    QPDFPageDocumentHelper helper(pdf);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const FixturePage& wanted = pages[i];
        QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
        page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
        // A page that inherits gets no /MediaBox of its own, so it falls back to the box put on
        // the page tree root after the loop.
        if (!wanted.inheritsMediaBox) {
            page.replaceKey("/MediaBox", QPDFObjectHandle::newFromRectangle({0, 0, wanted.width, wanted.height}));
        }
        // /Rotate is written only when nonzero; inspectPdf reads an absent /Rotate as 0, so both
        // come back the same.
        if (wanted.rotate != 0)
            page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(wanted.rotate));
        QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
        fonts.replaceKey("/F1", font);
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/Font", fonts);
        page.replaceKey("/Resources", resources);
        // The label is 1-based: the page at index 0 shows "PAGE 1", drawn in 24-point type at
        // 40,100 from the lower left.
        const std::string content = "BT /F1 24 Tf 40 100 Td (PAGE " + std::to_string(i + 1) + ") Tj ET\n";
        page.replaceKey("/Contents", pdf.newStream(content));
        // Passing false appends the page at the end, so the pages keep the order of `pages`.
        helper.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    }

    // Set last: adding a page flattens the tree and pushes inherited
    // attributes down to the pages present at that moment.
    pdf.getRoot().getKey("/Pages").replaceKey(
        "/MediaBox", QPDFObjectHandle::newFromRectangle({0, 0, inheritedWidth, inheritedHeight}));

    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    // The writer's buffer is copied byte for byte into the returned vector.
    return {buffer->getBuffer(), buffer->getBuffer() + buffer->getSize()};
}

std::vector<PdfPageFacts> inspectPdf(const std::vector<std::uint8_t>& bytes) {
    QPDF pdf;
    // The first argument only names the input, for qpdf's messages.
    pdf.processMemoryFile("inspected", reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<PdfPageFacts> facts;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        // getMediaBox resolves an inherited box, so pages with and without their own /MediaBox
        // both report the box they are shown with.
        const auto box = page.getMediaBox().getArrayAsRectangle();
        // getAttribute also looks up the page tree; anything but an integer, or no value at all,
        // gives rotation 0.
        QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
        facts.push_back({{box.llx, box.lly, box.urx, box.ury},
                         rotate.isInteger() ? static_cast<int>(rotate.getIntValue()) : 0,
                         page.getObjectHandle().hasKey("/MediaBox")});
    }
    return facts;
}

namespace {

// pdftotext's output for a file of the test's own making (the path never
// comes from outside the test).
std::string pdftotext(const std::string& options, const std::string& path) {
    // The output goes to stdout ("-") and is read through the pipe; stderr is discarded, so a
    // failure shows only as the exit status.
    const std::string command = "pdftotext " + options + " '" + path + "' - 2>/dev/null";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run pdftotext");
    char chunk[4096];
    std::size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
        output.append(chunk, n);
    // A nonzero status from pclose, including pdftotext's own failure, throws even though output
    // may already have been read.
    if (pclose(pipe) != 0)
        throw std::runtime_error("pdftotext failed on " + path);
    return output;
}

}  // namespace

std::vector<PageWords> pageWords(const std::string& path) {
    const std::string html = pdftotext("-bbox", path);
    // The regex is static, so it is compiled only once; captures 1 to 4 are the coordinates and
    // capture 5 is the word text.
    static const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::vector<PageWords> pages;
    std::size_t at = 0;
    while ((at = html.find("<page ", at)) != std::string::npos) {
        const std::size_t end = html.find("</page>", at);
        PageWords words;
        // Each page's words are matched only inside its own page element, so a word cannot be
        // counted on the wrong page.
        const std::string body = html.substr(at, end - at);
        for (auto m = std::sregex_iterator(body.begin(), body.end(), word); m != std::sregex_iterator(); ++m) {
            words.push_back({(*m)[5], std::stod((*m)[1]), std::stod((*m)[2]), std::stod((*m)[3]), std::stod((*m)[4])});
        }
        pages.push_back(std::move(words));
        // The next search starts at this page's end tag, which is where the following "<page " is
        // looked for.
        at = end;
    }
    return pages;
}

double measuredScale(const PageWords& printed, const PageWords& reference) {
    // Keeps only the words whose text occurs exactly once on the page, so that each match between
    // the two pages pairs one word with one word.
    auto once = [](const PageWords& words) {
        std::map<std::string, int> count;
        for (const Word& w : words)
            ++count[w.text];
        std::map<std::string, const Word*> unique;
        for (const Word& w : words)
            if (count[w.text] == 1)
                unique[w.text] = &w;
        return unique;
    };
    const auto onPrinted = once(printed);
    std::vector<std::pair<const Word*, const Word*>> matched;  // reference, printed
    for (const auto& [text, word] : once(reference)) {
        if (const auto found = onPrinted.find(text); found != onPrinted.end())
            matched.push_back({word, found->second});
    }
    // Fewer than two shared words give no distance to compare, so 0 is returned.
    if (matched.size() < 2)
        return 0;
    // The farthest pair lies among the extremes of x + y and x - y.
    auto extreme = [&](auto key, bool largest) {
        // Pairs are ordered by the position of their reference word (first), so the extremes are
        // taken on the reference page.
        auto better = [&](const auto& a, const auto& b) { return key(*a.first) < key(*b.first); };
        return largest ? *std::max_element(matched.begin(), matched.end(), better)
                       : *std::min_element(matched.begin(), matched.end(), better);
    };
    // A word's anchor is its xMin and yMax, the bottom-left corner in pdftotext's top-down
    // coordinates.
    auto sum = [](const Word& w) { return w.xMin + w.yMax; };
    auto difference = [](const Word& w) { return w.xMin - w.yMax; };
    auto distance = [](const Word& a, const Word& b) { return std::hypot(a.xMin - b.xMin, a.yMax - b.yMax); };
    // Of the two candidate pairs, the one farther apart on the reference sets the scale: with 200
    // points on the reference and 100 on the print, the result is 0.5.
    double best = 0, scale = 0;
    for (const auto& [a, b] : {std::pair{extreme(sum, false), extreme(sum, true)},
                               std::pair{extreme(difference, false), extreme(difference, true)}}) {
        const double onReference = distance(*a.first, *b.first);
        if (onReference > best) {
            best = onReference;
            scale = distance(*a.second, *b.second) / onReference;
        }
    }
    return scale;
}

std::vector<std::string> pageTexts(const std::vector<std::uint8_t>& pdf) {
    // mkstemp replaces the XXXXXX in place with a unique name and creates the file; the array must
    // stay writable.
    char path[] = "/tmp/moravel-print-test-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        throw std::runtime_error("mkstemp failed");
    // A single write call; anything short of the whole PDF counts as a failure.
    const bool written = write(fd, pdf.data(), pdf.size()) == static_cast<ssize_t>(pdf.size());
    close(fd);
    if (!written)
        throw std::runtime_error("cannot write temporary PDF");

    std::string output;
    // The temporary file is unlinked both when pdftotext throws (before rethrowing) and after it
    // succeeds.
    try {
        output = pdftotext("-layout", path);
    } catch (...) {
        unlink(path);
        throw;
    }
    unlink(path);

    // pdftotext ends every page with a form feed.
    std::vector<std::string> texts;
    std::size_t start = 0;
    // Only text that ends with a form feed counts as a page; each page is trimmed, and a page of
    // blanks becomes an empty string.
    for (std::size_t feed = output.find('\f'); feed != std::string::npos; feed = output.find('\f', start)) {
        std::string text = output.substr(start, feed - start);
        const auto first = text.find_first_not_of(" \t\r\n");
        const auto last = text.find_last_not_of(" \t\r\n");
        texts.push_back(first == std::string::npos ? std::string() : text.substr(first, last - first + 1));
        start = feed + 1;
    }
    return texts;
}

std::vector<int> labelledPages(const std::vector<std::uint8_t>& pdf) {
    static const std::string label = "PAGE ";
    std::vector<int> pages;
    for (const std::string& text : pageTexts(pdf)) {
        const std::size_t at = text.find(label);
        // atoi reads the digits after "PAGE ", so "PAGE 12" gives 12; a page without the label
        // gives 0.
        pages.push_back(at == std::string::npos ? 0 : std::atoi(text.c_str() + at + label.size()));
    }
    return pages;
}

}  // namespace moravel::printing::testing
