#include "platform/wordprocessor/objects/PrintRequest.h"

#include <array>
#include <string_view>

#include "platform/ole/AutomationError.h"
#include "platform/ole/Utf8.h"

namespace wordprocessor {

using moravel::printing::PageType;
using ole::AutomationError;
using ole::Variant;

namespace {

// Declaration order of PrintOut; a named call may give them in any order.
constexpr std::array<std::u16string_view, 19> Parameters{u"Background",
                                                         u"Append",
                                                         u"Range",
                                                         u"OutputFileName",
                                                         u"From",
                                                         u"To",
                                                         u"Item",
                                                         u"Copies",
                                                         u"Pages",
                                                         u"PageType",
                                                         u"PrintToFile",
                                                         u"Collate",
                                                         u"FileName",
                                                         u"ActivePrinterMacGX",
                                                         u"ManualDuplexPrint",
                                                         u"PrintZoomColumn",
                                                         u"PrintZoomRow",
                                                         u"PrintZoomPaperWidth",
                                                         u"PrintZoomPaperHeight"};

// The argument slot of a parameter, found by name when compiling, so that the
// list above is the only place the order is written: a name it lacks stops
// the build.
consteval std::size_t slot(std::u16string_view name) {
    for (std::size_t i = 0; i < Parameters.size(); ++i) {
        if (Parameters[i] == name)
            return i;
    }
    throw "PrintOut has no such parameter";
}

// Range values as the object model numbers them.
constexpr int RangeAllDocument = 0;
constexpr int RangeFromTo = 3;
constexpr int RangeOfPages = 4;
// Item: the document's own content, as opposed to its comments, styles, ...
constexpr int ItemDocumentContent = 0;

bool given(const Variant& v) { return !v.isOmitted() && v.value().type() != Variant::Type::Empty; }

int intOr(const Variant& v, int fallback) { return given(v) ? v.toInt() : fallback; }
bool boolOr(const Variant& v, bool fallback) { return given(v) ? v.toBool() : fallback; }

// From and To are page numbers that scripts pass as text or as numbers.
std::string pageText(const Variant& v) {
    return v.value().type() == Variant::Type::Int32 ? std::to_string(v.toInt()) : ole::toUtf8(v.toString());
}

[[noreturn]] void unsupported(const std::string& message) { throw AutomationError(ole::E_INVALIDARG, message); }

PageType pageType(const Variant& v) {
    switch (const int type = intOr(v, 0)) {
    case static_cast<int>(PageType::All):
        return PageType::All;
    case static_cast<int>(PageType::Odd):
        return PageType::Odd;
    case static_cast<int>(PageType::Even):
        return PageType::Even;
    default:
        unsupported("Неверный тип страниц для печати: " + std::to_string(type));
    }
}

}  // namespace

const std::vector<std::u16string>& printOutParameters() {
    static const std::vector<std::u16string> names(Parameters.begin(), Parameters.end());
    return names;
}

PrintRequest readPrintOutArguments(const DispatchObject::Arguments& args) {
    if (args.size() != Parameters.size())
        throw AutomationError(ole::DISP_E_BADPARAMCOUNT, "Неверное число аргументов PrintOut");

    if (boolOr(args[slot(u"PrintToFile")], false))
        unsupported("Печать в файл не поддерживается");
    if (const Variant& file = args[slot(u"FileName")]; given(file) && !file.toString().empty())
        unsupported("Печать другого файла не поддерживается");
    if (const int item = intOr(args[slot(u"Item")], ItemDocumentContent); item != ItemDocumentContent)
        unsupported("Печатается только содержимое документа (Item = 0), а не Item = " + std::to_string(item));

    PrintRequest request;
    request.copies = intOr(args[slot(u"Copies")], 1);
    if (request.copies < 1)
        unsupported("Неверное число копий: " + std::to_string(request.copies));
    request.pageType = pageType(args[slot(u"PageType")]);
    request.manualDuplex = boolOr(args[slot(u"ManualDuplexPrint")], false);

    switch (const int range = intOr(args[slot(u"Range")], RangeAllDocument)) {
    case RangeAllDocument:
        break;
    case RangeOfPages:
        // Pages counts only with this range, as in the word processor's own
        // dialog; an absent list means the whole document.
        if (const Variant& pages = args[slot(u"Pages")]; given(pages))
            request.pages = ole::toUtf8(pages.toString());
        break;
    case RangeFromTo: {
        const Variant& from = args[slot(u"From")];
        const Variant& to = args[slot(u"To")];
        if (!given(from) || !given(to))
            unsupported("Для печати диапазона нужны обе границы: From и To");
        request.pages = pageText(from) + "-" + pageText(to);
        break;
    }
    default:
        unsupported("Неподдерживаемый диапазон печати: Range = " + std::to_string(range));
    }
    return request;
}

}  // namespace wordprocessor
