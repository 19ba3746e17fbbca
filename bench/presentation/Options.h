#pragma once

#include <optional>
#include <string>
#include <vector>

namespace presentation {

// The benchmark's command line.
struct Options {
    int runs = 5;
    std::vector<int> delays{0, 1000};
    std::string document = MORAVEL_BENCH_DOCUMENT;
    std::string soffice = "soffice";
    std::string workDir;
    bool keep = false;
    bool noEngine = false;
    bool yardstick = true;
};

void usage();
// None when the command line is not one usage() describes.
std::optional<Options> parseOptions(int argc, char** argv);

}  // namespace presentation
