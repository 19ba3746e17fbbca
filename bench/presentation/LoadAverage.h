#pragma once

#include <fstream>
#include <string>

namespace presentation {

// The machine's load over the last 1, 5 and 15 minutes, printed beside the
// figures: a busy machine makes every figure slower.
inline std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

}  // namespace presentation
