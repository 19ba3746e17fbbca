/*
 * Turns PDF page sizes in points into papers in hundredths of a millimetre, snapping each to a
 * listed common paper when both sides are within Slack. It also names papers for job titles.
 * sameSize and holds use the same tolerance, so a size snapped here still matches a printer's
 * reported paper.
 */
#include "platform/wordprocessor/printing/Paper.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace moravel::printing {
namespace {

// Exports and drivers round sizes to whole points or tenths of a millimetre.
constexpr int Slack = 200;

struct Named {
    const char* name;
    int width;
    int length;
};

// Searched in order, and the first entry within Slack on both sides wins.
constexpr std::array<Named, 8> Common{{
    {"A5", 14800, 21000},
    {"A4", 21000, 29700},
    {"A3", 29700, 42000},
    {"A2", 42000, 59400},
    {"B5", 17600, 25000},
    {"Letter", 21590, 27940},
    {"Legal", 21590, 35560},
    {"Tabloid", 27940, 43180},
}};

bool near(int a, int b) { return std::abs(a - b) <= Slack; }

const Named* commonSize(int width, int length) {
    for (const Named& paper : Common) {
        if (near(paper.width, width) && near(paper.length, length))
            return &paper;
    }
    return nullptr;
}

// One point is 2540/72 hundredths of a millimetre: 595.3 points gives 21000.9, rounded to 21001,
// which then snaps to the 21000 entry.
int hundredthsMm(double points) { return static_cast<int>(std::lround(points * 2540.0 / 72.0)); }

}  // namespace

double pointsFromHundredthsMm(int hundredths) { return hundredths * 72.0 / 2540.0; }

std::string Paper::name() const {
    if (const Named* common = commonSize(width, length))
        return common->name;
    // Hundredths are rounded to whole millimetres, so 25050 shows as 251.
    return std::to_string(std::lround(width / 100.0)) + " × " + std::to_string(std::lround(length / 100.0)) + " мм";
}

bool Paper::sameSize(const Paper& other) const { return near(width, other.width) && near(length, other.length); }

// Compares side with side only. This covers both orientations because paperForPage always puts the
// shorter side first. Margins are not subtracted.
bool Paper::holds(const Paper& page) const { return page.width <= width + Slack && page.length <= length + Slack; }

Paper paperForPage(const PageSize& page) {
    int width = hundredthsMm(page.width);
    int length = hundredthsMm(page.height);
    // The shorter side goes first, so a landscape page gets the same paper as its portrait form.
    if (width > length)
        std::swap(width, length);
    if (const Named* common = commonSize(width, length))
        return {common->width, common->length};
    return {width, length};
}

Paper a4Paper() { return {21000, 29700}; }

}  // namespace moravel::printing
