#pragma once

#include <string_view>
#include <vector>

namespace moravel::printing {

// Reads a page list as the user types it: page numbers and ranges "a-b" with
// a <= b, separated by commas, blanks allowed around each item. Returns the
// document page numbers in ascending order, each once. Anything else, or a page
// past the last one, throws moravel::Error (errc::PageSelection) whose Russian
// message quotes the offending item.
std::vector<int> parsePageList(std::string_view text, int pageCount);

}  // namespace moravel::printing
