#include "platform/wordprocessor/view/ZoomSteps.h"

#include <array>

namespace wordprocessor {

namespace {

constexpr std::array<double, 22> kSteps{0.10, 0.12, 0.15, 0.18, 0.22, 0.26, 0.32, 0.38, 0.45, 0.55, 0.65,
                                        0.80, 1.00, 1.20, 1.50, 1.80, 2.20, 2.60, 3.20, 3.80, 4.50, 5.00};
// A step smaller than this would hardly show; the one after it is taken.
constexpr double kLeastChange = 1.1;

}  // namespace

double zoomStepIn(double zoom) {
    for (double step : kSteps)
        if (step >= zoom * kLeastChange)
            return step;
    return kMaxZoom;
}

double zoomStepOut(double zoom) {
    for (auto it = kSteps.rbegin(); it != kSteps.rend(); ++it)
        if (*it * kLeastChange <= zoom)
            return *it;
    return kMinZoom;
}

}  // namespace wordprocessor
