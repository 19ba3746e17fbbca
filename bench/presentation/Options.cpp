/*
 * Reads the benchmark's command line into Options, starting from its defaults. An unknown
 * argument, a missing value or an empty --delays list yields none, and the caller then prints
 * usage.
 */
#include "Options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace presentation {

void usage() {
    std::fprintf(stderr,
                 "usage: presentation_bench [--runs N] [--delays MS,MS...] [--document P1.doc]\n"
                 "                          [--soffice PATH] [--work DIR] [--keep] [--no-engine] [--no-yardstick]\n"
                 "  --work DIR  reuse DIR for the warm profiles (kept); default: a fresh temporary folder\n"
                 "  --no-engine diagnosis: start dialog only, with the engine kept from starting\n"
                 "  --no-yardstick  leave out soffice --convert-to pdf (and the targets relative to it)\n");
}

std::optional<Options> parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // value consumes the next argument and advances i, so the outer loop does not read it
        // again. It gives none when the flag is the last argument.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc)
                return std::nullopt;
            return std::string(argv[++i]);
        };
        std::optional<std::string> v;
        if (a == "--no-engine") {
            o.noEngine = true;
            continue;
        }
        if (a == "--no-yardstick") {
            o.yardstick = false;
            continue;
        }
        if (a == "--keep") {
            o.keep = true;
            continue;
        }
        // Flags without a value return above. Every other argument, --help included, must take a
        // value, so an unknown flag, --help or a flag at the end of the line ends the parse as
        // none.
        if (a == "--help" || a == "-h" || !(v = value()))
            return std::nullopt;
        // atoi gives 0 for text that is not a number, so the clamp keeps at least one run.
        if (a == "--runs")
            o.runs = std::max(1, std::atoi(v->c_str()));
        else if (a == "--delays") {
            // Given delays replace the defaults instead of adding to them. "0,abc,-5,250" becomes
            // 0,0,0,250: non-numbers read as 0 and negatives are clamped to 0.
            o.delays.clear();
            std::istringstream in(*v);
            std::string part;
            while (std::getline(in, part, ','))
                o.delays.push_back(std::max(0, std::atoi(part.c_str())));
            if (o.delays.empty())
                return std::nullopt;
        } else if (a == "--document")
            o.document = *v;
        else if (a == "--soffice")
            o.soffice = *v;
        else if (a == "--work") {
            // A work folder named by the user is always kept afterwards.
            o.workDir = *v;
            o.keep = true;
        } else
            return std::nullopt;
    }
    return o;
}

}  // namespace presentation
