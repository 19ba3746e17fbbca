/*
 * Builds each kind of child run on top of spawn and parseLine. runChild starts the program body
 * with the offscreen platform, a given cache folder and a Start delay, and runQuitChild does the
 * same with a quit mode. runOwnPaint starts an engine-only child, fed with the view_shown field of
 * an earlier run. Each one reads the tagged report lines from the child's captured stdout and
 * reduces them to a pass flag plus the figures that the series and the summary print.
 */
#include "ChildRuns.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ChildProtocol.h"
#include "Spawn.h"
#include "bench/Measure.h"

namespace presentation {

using bench::ms;

ChildRun runChild(const std::string& self, const std::string& cache, int delay, const std::string& log, bool noEngine) {
    ChildRun run;
    std::vector<std::string> env{std::string(kChildVar) + "=1", "QT_QPA_PLATFORM=offscreen", "XDG_CACHE_HOME=" + cache,
                                 std::string(kDelayVar) + "=" + std::to_string(delay)};
    if (noEngine)
        env.push_back(std::string(kNoEngineVar) + "=1");
    Spawned s = spawn({self}, env, log, kChildBoundSeconds + 30);
    run.values = parseLine(s.out, "BENCH");
    const auto exitValues = parseLine(s.out, "BENCH-EXIT");
    // Peak memory is the largest of three readings: wait4's ru_maxrss and the rss_kib the child
    // reported on its BENCH and BENCH-EXIT lines. A missing report counts as -1, so it only
    // matters when all three are missing. The result is then given in MiB, for example 307200 KiB
    // gives 300 MiB.
    run.peakMiB =
        std::max({double(s.maxRssKiB), number(run.values, "rss_kib"), number(exitValues, "rss_kib")}) / 1024.0;
    // A run without any BENCH line has no error field and so reads as "no-report", which can never
    // equal "none".
    const std::string error = run.values.count("error") ? run.values["error"] : "no-report";
    // Besides a clean exit and error=none, a normal run must report paint_ms; number gives -1 when
    // it is absent. A no-engine run never presses Start, so it is exempt.
    run.ok = s.ok && error == "none" && (noEngine || number(run.values, "paint_ms") >= 0);
    if (!run.ok)
        run.failure = "status " + std::to_string(s.status) + ", error " + error + ", messages " +
                      (run.values.count("messages") ? run.values["messages"] : "?") + " (stderr in " + log + ")";
    return run;
}

double runOwnPaint(const std::string& self, const std::string& cache, const ChildRun& run, const std::string& log) {
    const auto shown = run.values.find("view_shown");
    // "none" is shownPages' marker for no page in view, so there is nothing to redraw, and a
    // failed run has no trustworthy view at all.
    if (!run.ok || shown == run.values.end() || shown->second == "none")
        return -1;
    Spawned s = spawn({self}, {std::string(kOwnPaintVar) + "=" + shown->second, "XDG_CACHE_HOME=" + cache}, log,
                      kChildBoundSeconds);
    const double own = number(parseLine(s.out, "BENCH-OWN"), "own_paint_ms");
    // The engine-only draw time is added to the program's own paint-event time. For example, 40 ms
    // of rendering plus a 3 ms handler gives 43 ms. Any failure yields -1.
    return s.ok && own >= 0 ? own + number(run.values, "view_paint_handler_ms") : -1;
}

QuitRun runQuitChild(const std::string& self, const std::string& cache, const std::string& how,
                     const std::string& log) {
    Spawned s = spawn({self},
                      {std::string(kChildVar) + "=1", "QT_QPA_PLATFORM=offscreen", "XDG_CACHE_HOME=" + cache,
                       std::string(kQuitVar) + "=" + how},
                      log, kChildBoundSeconds + 30);
    const auto values = parseLine(s.out, "BENCH-QUIT");
    QuitRun run;
    const double quitNs = number(values, "quit_ns");
    run.ok = s.ok && quitNs > 0;
    // quit_ns is the child's CLOCK_MONOTONIC timestamp at the quit, and endNs is taken on the same
    // clock after wait4 reaped it, so the difference is the time until the process was gone. A
    // missing quit_ns reads as -1 and fails the run.
    run.goneMs = run.ok ? ms(s.endNs - static_cast<std::int64_t>(quitNs)) : -1;
    run.engineStarted = number(values, "engine_started") == 1;
    return run;
}

}  // namespace presentation
