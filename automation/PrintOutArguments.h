#pragma once

#include <string>

#include "platform/ole/LateBinding.h"

namespace automation {

// The choices of the main window's page group, by item index.
enum PageChoice { AllPages = 0, PageNumbers = 1, OddPages = 2, EvenPages = 3 };

// Values the object model gives to PageType and Range.
inline constexpr int PageTypeAll = 0;
inline constexpr int PageTypeOdd = 1;
inline constexpr int PageTypeEven = 2;
inline constexpr int RangeOfPages = 4;

// PrintOut's named arguments for what the window shows: the chosen page item,
// the page list typed for it and the manual-duplex box. Always the same
// eighteen names in the same order; Copies goes by value, every other one by
// reference to a variant of its own, those not wanted holding the omitted
// marker, as a compiled call with optional by-reference parameters passes
// them. Raises moravel::Error for an item the window does not have.
ole::NamedArgs PrintOutArguments(int pageChoice, const std::u16string& pages, bool manualDuplex);

}  // namespace automation
