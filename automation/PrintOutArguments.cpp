/*
 * Turns the main window's page choice into PrintOut's named arguments. The switch picks the page
 * list, range and page type, and the returned list wraps each optional value by reference.
 */
#include "automation/PrintOutArguments.h"

#include <memory>
#include <optional>

#include "platform/errors/Error.h"

namespace automation {

using ole::Variant;

namespace {
// Wraps the value, or the omitted marker when there is none, in a shared variant passed by
// reference, so that each argument gets a variant of its own.
Variant byRef(std::optional<Variant> value) {
    return Variant::byRef(std::make_shared<Variant>(value ? std::move(*value) : Variant::omitted()));
}
}  // namespace

ole::NamedArgs PrintOutArguments(int pageChoice, const std::u16string& pages, bool manualDuplex) {
    std::optional<Variant> pageList;
    std::optional<Variant> range;
    int pageType = PageTypeAll;
    switch (pageChoice) {
    case AllPages:
        break;
    // For example, pages "1-3" gives Pages "1-3" and Range 4, and PageType stays at all.
    case PageNumbers:
        // With nothing typed the whole document prints, as "all" would.
        if (!pages.empty()) {
            pageList = Variant::fromString(pages);
            range = Variant::fromInt(RangeOfPages);
        }
        break;
    case OddPages:
        pageType = PageTypeOdd;
        break;
    case EvenPages:
        pageType = PageTypeEven;
        break;
    // An index below 0 or above 3 raises before any list is built.
    default:
        throw moravel::Error(moravel::errc::InvalidOperation,
                             "Нет такого варианта страниц для печати: " + std::to_string(pageChoice));
    }

    return {
        {u"Copies", Variant::fromInt(1)},
        {u"Pages", byRef(pageList)},
        {u"ManualDuplexPrint", byRef(Variant::fromBool(manualDuplex))},
        {u"PageType", byRef(Variant::fromInt(pageType))},
        {u"Background", byRef(std::nullopt)},
        {u"Append", byRef(std::nullopt)},
        {u"Range", byRef(range)},
        {u"OutputFileName", byRef(std::nullopt)},
        {u"From", byRef(std::nullopt)},
        {u"To", byRef(std::nullopt)},
        {u"Item", byRef(std::nullopt)},
        {u"PrintToFile", byRef(std::nullopt)},
        {u"Collate", byRef(std::nullopt)},
        {u"ActivePrinterMacGX", byRef(std::nullopt)},
        {u"PrintZoomColumn", byRef(std::nullopt)},
        {u"PrintZoomRow", byRef(std::nullopt)},
        {u"PrintZoomPaperWidth", byRef(std::nullopt)},
        {u"PrintZoomPaperHeight", byRef(std::nullopt)},
    };
}

}  // namespace automation
