#pragma once

namespace moravel::cups {

// A sheet of paper as IPP describes media: hundredths of a millimetre, width
// the shorter side, and the margins the printer cannot print into (zero when
// it does not say).
struct PaperSize {
    int width = 0;
    int length = 0;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    bool operator==(const PaperSize&) const = default;
};

}  // namespace moravel::cups
