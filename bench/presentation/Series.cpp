/*
 * Runs the measured series after the warm-up and prints each result as it ends. Each round runs
 * one program child per delay, plus an own-paint child after the 1000 ms delay. It then runs one
 * first-run child on an empty cache, two quit children and, with the yardstick on, one soffice
 * conversion. This interleaves every series round by round. All the figures go into Results, which
 * the summary reads.
 */
#include "Series.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace presentation {

Results runSeries(const Options& o, const Workspace& w) {
    Results results;
    // The header's columns line up with the per-run line printed below.
    std::printf("\n%-4s %-6s %9s %9s | %8s %8s %8s %8s %8s %8s %8s | %7s\n", "run", "delay", "(a)dlg", "(b)paint",
                "loader", "qapp", "engRdy", "engStrt", "click", "toPaint", "paintEv", "RSS MiB");
    std::fflush(stdout);
    for (int i = 0; i < o.runs; ++i) {
        for (int delay : o.delays) {
            ChildRun r = runChild(w.self, w.cache, delay, w.childLog);
            // Failed runs are still stored in byDelay, so the summary can compare the count of
            // successes with the count of runs and mark the series incomplete.
            if (!r.ok) {
                std::printf("%-4d %-6d failed: %s\n", i + 1, delay, r.failure.c_str());
            } else {
                const auto& v = r.values;
                std::printf("%-4d %-6d %9.1f %9.1f | %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f | %7.1f\n", i + 1, delay,
                            number(v, "dialog_ms"), number(v, "paint_ms"), number(v, "static_init_ms"),
                            number(v, "qapp_ms"), number(v, "engine_ready_ms"), number(v, "engine_start_ms"),
                            number(v, "click_ms"), number(v, "after_click_ms"), number(v, "view_paint_handler_ms"),
                            r.peakMiB);
                std::printf(
                    "     (a) in detail: Form1 shown %.1f, Form2 shown %.1f, dialog paint begins %.1f ms after "
                    "spawn; CPU until then: main thread %.1f ms, all threads %.1f ms\n",
                    number(v, "form1_show_ms"), number(v, "form2_show_ms"), number(v, "dialog_paint_begin_ms"),
                    number(v, "dialog_main_cpu_ms"), number(v, "dialog_process_cpu_ms"));
            }
            // Only the 1000 ms delay gets an own-paint child. A -1 from a failure is kept, which
            // later makes paintOk false. If --delays leaves out 1000, ownPaints stays empty.
            if (delay == 1000) {
                const double own = runOwnPaint(w.self, w.cache, r, w.childLog);
                std::printf("     the first page's own paint: %.1f ms%s\n", own, own < 0 ? " FAILED" : "");
                results.ownPaints.push_back(own);
            }
            std::fflush(stdout);
            results.byDelay[delay].push_back(std::move(r));
        }
        // A new user: an empty cache, Start at once.
        const std::string firstCache = w.work + "/first-run-" + std::to_string(i + 1);
        ChildRun first = runChild(w.self, firstCache, 0, w.childLog);
        std::error_code ignored;
        std::filesystem::remove_all(firstCache, ignored);
        if (first.ok)
            std::printf("%-4d first run (empty cache), Start at once: %.1f ms to the first page; RSS %.1f MiB\n", i + 1,
                        number(first.values, "paint_ms"), first.peakMiB);
        else
            std::printf("%-4d first run failed: %s\n", i + 1, first.failure.c_str());
        results.firstRuns.push_back(std::move(first));
        for (const char* how : {"button", "sigterm"}) {
            // The quit children use the warm shared cache, like the delayed runs.
            QuitRun q = runQuitChild(w.self, w.cache, how, w.childLog);
            std::printf("%-4d quit by %-7s while the engine starts: %s %.1f ms until gone%s\n", i + 1, how,
                        q.ok ? "" : "FAILED", q.goneMs, q.engineStarted ? " (engine had already started)" : "");
            results.quits[how].push_back(q);
        }
        std::fflush(stdout);
        if (!o.yardstick)
            continue;
        SofficeRun s = runSoffice(o, w.work, w.sofficeLog);
        std::printf("%-4d soffice --convert-to pdf: %s %.1f ms (RSS %.1f MiB)\n", i + 1, s.ok ? "" : "FAILED", s.ms,
                    s.peakMiB);
        std::fflush(stdout);
        // Failed conversions stay out of the yardstick, so the median c covers successful
        // conversions only.
        if (s.ok)
            results.yardstick.push_back(s);
    }

    return results;
}

}  // namespace presentation
