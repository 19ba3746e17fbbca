/*
 * Drives the whole benchmark in order. It parses the options, checks the document and makes the
 * workspace. It then runs either the no-engine diagnosis, or one warm-up child and one soffice
 * conversion followed by the interleaved series and the summary. The exit codes 64, 66 and 73
 * match sysexits.h's usage, no-input and cannot-create values; 1 means a failure or a missed
 * target.
 */
#include "Parent.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include "ChildRuns.h"
#include "LoadAverage.h"
#include "Options.h"
#include "Series.h"
#include "Soffice.h"
#include "Summary.h"
#include "WithoutEngine.h"
#include "Workspace.h"

namespace presentation {

int runParent(int argc, char** argv) {
    std::optional<Options> parsed = parseOptions(argc, argv);
    if (!parsed) {
        usage();
        return 64;
    }
    Options o = *parsed;
    // The path is made absolute so that the printed path and the one given to soffice are full
    // paths.
    o.document = std::filesystem::absolute(o.document).string();
    if (!std::filesystem::is_regular_file(o.document)) {
        std::fprintf(stderr, "no document at %s\n", o.document.c_str());
        return 66;
    }
    const std::optional<Workspace> workspace = makeWorkspace(o);
    if (!workspace)
        return 73;
    const Workspace& w = *workspace;

    std::printf("presentation_bench: %d runs per delay, document %s\n", o.runs, o.document.c_str());
    std::printf("work folder %s; load average at start %s; %u cores\n", w.work.c_str(), loadAverage().c_str(),
                std::thread::hardware_concurrency());

    // The diagnosis skips the warm-up and the targets, and it returns 0 whatever it measured.
    if (o.noEngine) {
        runWithoutEngine(o, w);
        clearWorkspace(w, o);
        return 0;
    }

    // Both profiles warm before anything counts.
    std::printf("warming the engine profile and the soffice profile...\n");
    std::fflush(stdout);
    // The warm-up child, with Start at once, fills the shared cache that later children use,
    // including the saved first view. Its figures are not counted.
    ChildRun warm = runChild(w.self, w.cache, 0, w.childLog);
    if (!warm.ok) {
        std::printf("the program did not show the document: %s\n", warm.failure.c_str());
        return 1;
    }
    // The soffice profile is warmed the same way, unless the yardstick is turned off.
    if (o.yardstick && !runSoffice(o, w.work, w.sofficeLog).ok) {
        std::printf("soffice did not convert the document (stderr in %s)\n", w.sofficeLog.c_str());
        return 1;
    }

    Results results = runSeries(o, w);
    const bool allPass = summarise(o, results);
    // The workspace is cleared only on these two normal endings; the early returns above leave it
    // in place.
    clearWorkspace(w, o);
    return allPass ? 0 : 1;
}

}  // namespace presentation
