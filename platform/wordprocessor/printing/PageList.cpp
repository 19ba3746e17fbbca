#include "platform/wordprocessor/printing/PageList.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/errors/Error.h"
#include "platform/errors/Quoted.h"

namespace moravel::printing {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Every refusal shows what a good list looks like, with pages the document
// has: "3-4" is no example for a two-page document.
std::string example(int pageCount) {
    if (pageCount <= 1)
        return "1";
    if (pageCount < 4)
        return "1, " + std::to_string(pageCount - 1) + "-" + std::to_string(pageCount);
    return "1, 3-4";
}

[[noreturn]] void refuse(const std::string& message, int pageCount) {
    throw Error(errc::PageSelection, message + " (например: " + example(pageCount) + ")");
}

[[noreturn]] void badItem(std::string_view item, int pageCount) {
    refuse("Неверный номер страницы: " + quoted(item), pageCount);
}

// Autocorrect turns the hyphen of "1-2" into an en dash, and some keyboard
// layouts type an em dash; the user still means a range. Returns where the
// range's dash is and how many bytes it takes.
std::pair<std::size_t, std::size_t> rangeDash(std::string_view item) {
    if (const std::size_t hyphen = item.find('-'); hyphen != std::string_view::npos)
        return {hyphen, 1};
    for (const std::string_view dash : {std::string_view("\xE2\x80\x93"), std::string_view("\xE2\x80\x94")}) {
        if (const std::size_t at = item.find(dash); at != std::string_view::npos)
            return {at, dash.size()};
    }
    return {std::string_view::npos, 0};
}

// Digits only: a sign, a decimal point or an exponent is a typo, not a page.
// Values too large for int are clamped; they are past any document's end and
// are then reported as such rather than as a malformed number.
std::optional<long long> pageNumber(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = std::min<long long>(value * 10 + (c - '0'), 1LL << 40);
    }
    return value;
}

}  // namespace

std::vector<int> parsePageList(std::string_view text, int pageCount) {
    if (trimmed(text).empty())
        refuse("Список страниц пуст", pageCount);

    std::vector<bool> chosen(static_cast<std::size_t>(std::max(pageCount, 0)) + 1, false);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = trimmed(text.substr(start, comma - start));
        if (item.empty())
            refuse("Пустой элемент в списке страниц: " + quoted(text), pageCount);

        std::optional<long long> first;
        std::optional<long long> last;
        const auto [dash, dashLength] = rangeDash(item);
        if (dash == std::string_view::npos) {
            first = last = pageNumber(item);
        } else {
            first = pageNumber(trimmed(item.substr(0, dash)));
            last = pageNumber(trimmed(item.substr(dash + dashLength)));
        }
        if (!first || !last || *first < 1)
            badItem(item, pageCount);
        if (*first > *last)
            refuse("Диапазон страниц " + quoted(item) + " задан от большей страницы к меньшей", pageCount);
        if (*last > pageCount)
            refuse("Страницы " + quoted(item) + " нет в документе: всего страниц " + std::to_string(pageCount),
                   pageCount);
        for (long long page = *first; page <= *last; ++page)
            chosen[static_cast<std::size_t>(page)] = true;
        start = comma + 1;
    }

    std::vector<int> pages;
    for (int page = 1; page <= pageCount; ++page) {
        if (chosen[static_cast<std::size_t>(page)])
            pages.push_back(page);
    }
    return pages;
}

}  // namespace moravel::printing
