/*
 * Turns Results into the printed summary and the pass/fail answer. printByDelay prints the
 * yardstick median c and, for each delay, the stage medians against the dialog and first-page
 * targets, and returns the largest peak RSS of the successful runs. printTargets adds the first
 * runs' peaks and checks the overall targets, with ratios taken only against figures from this
 * same invocation. summarise chains the two. Only printTargets' verdicts decide its result; the
 * per-delay PASS and MISS lines are printed for information.
 */
#include "Summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "LoadAverage.h"
#include "Statistics.h"

namespace presentation {

namespace {

const char* verdict(bool pass) { return pass ? "PASS" : "MISS"; }

// The yardstick, then for each delay the medians of every stage against the
// targets of the dialog and the first page. Returns the peak RSS of the runs.
double printByDelay(const Results& results) {
    // With no successful soffice run, yard is empty and c is NaN, which prints as nan.
    std::vector<double> yard;
    for (const SofficeRun& s : results.yardstick)
        yard.push_back(s.ms);
    const double c = median(yard);

    std::printf(
        "\nColumns: (a)dlg = spawn to start dialog painted; (b)paint = Start to first page painted;\n"
        "loader = spawn to static init; qapp = spawn to QApplication; engRdy = spawn to engine ready;\n"
        "engStrt = engine's own start time; click = Start's synchronous part (load, view, automation);\n"
        "toPaint = end of Start to first page paint; paintEv = that paint event (the engine draws before it,\n"
        "off the user interface thread).\n");
    std::printf("\nload average at end %s\n", loadAverage().c_str());
    std::printf("(c) soffice --convert-to pdf median: %.1f ms over %zu runs\n\n", c, yard.size());

    double peak = 0;
    for (const auto& [delay, runs] : results.byDelay) {
        std::vector<double> a, b, click, toPaint, paintEv, engReady, loader, qapp, f1, f2, mainCpu, procCpu;
        for (const ChildRun& r : runs) {
            if (!r.ok)
                continue;
            a.push_back(number(r.values, "dialog_ms"));
            b.push_back(number(r.values, "paint_ms"));
            click.push_back(number(r.values, "click_ms"));
            toPaint.push_back(number(r.values, "after_click_ms"));
            paintEv.push_back(number(r.values, "view_paint_handler_ms"));
            engReady.push_back(number(r.values, "engine_ready_ms"));
            loader.push_back(number(r.values, "static_init_ms"));
            qapp.push_back(number(r.values, "qapp_ms"));
            f1.push_back(number(r.values, "form1_show_ms"));
            f2.push_back(number(r.values, "form2_show_ms"));
            mainCpu.push_back(number(r.values, "dialog_main_cpu_ms"));
            procCpu.push_back(number(r.values, "dialog_process_cpu_ms"));
            // Only successful runs add to the peak; the first runs are added later in
            // printTargets.
            peak = std::max(peak, r.peakMiB);
        }
        // A series counts as complete only when every run of that delay succeeded. A single
        // failure makes both targets miss, whatever the medians are.
        const bool complete = a.size() == runs.size() && !runs.empty();
        const double ma = median(a), mb = median(b);
        const bool passA = complete && ma <= 150.0;
        // This also needs a yardstick. For example, with c = 2000 ms the limit is 1200 ms, so a
        // median of 1100 ms passes at a ratio of 0.55.
        const bool passB = complete && !yard.empty() && mb <= 0.6 * c;
        std::printf("Start pressed %d ms after the dialog (%zu/%zu runs ok):\n", delay, a.size(), runs.size());
        std::printf("  (a) start dialog shown    median %8.1f ms   target <= 150 ms        %s\n", ma, verdict(passA));
        std::printf(
            "      stages (medians, ms after spawn): loader done %.1f, QApplication %.1f, Form1 shown %.1f,\n"
            "      Form2 shown %.1f; CPU until the dialog is painted: main thread %.1f ms, all threads %.1f ms\n",
            median(loader), median(qapp), median(f1), median(f2), median(mainCpu), median(procCpu));
        std::printf("  (b) first page painted    median %8.1f ms   target <= 0.6 x (c) = %.1f ms  ratio %.2f  %s\n", mb,
                    0.6 * c, mb / c, verdict(passB));
        std::printf(
            "      stages (medians): engine ready at %.1f ms after spawn; Start's own work %.1f ms;\n"
            "      then %.1f ms to the first page paint, of which the paint event %.1f ms\n",
            median(engReady), median(click), median(toPaint), median(paintEv));
    }
    return peak;
}

// Returns whether every target is met.
bool printTargets(const Options& o, Results& results, double peak) {
    // The targets of a first start as quick as a warm one, a Start that
    // feels instant and a prompt exit; ratios are taken within this run.
    const auto medianOf = [](const std::vector<ChildRun>& runs, const char* key, bool* complete) {
        // This is the median over successful runs only. complete is false if any run failed or
        // there were no runs.
        std::vector<double> v;
        for (const ChildRun& r : runs)
            if (r.ok)
                v.push_back(number(r.values, key));
        *complete = !runs.empty() && v.size() == runs.size();
        return median(v);
    };
    bool warmNowOk = false, warmLaterOk = false, firstOk = false, dialogOk = false, paintOk = false;
    // operator[] inserts an empty series for a delay that --delays left out, which is why results
    // is not const here. That series is incomplete, so its target misses.
    const double warmNow = medianOf(results.byDelay[0], "paint_ms", &warmNowOk);
    const double warmLater = medianOf(results.byDelay[1000], "paint_ms", &warmLaterOk);
    // Every own-paint child must have succeeded, and at least one must have run.
    paintOk = !results.ownPaints.empty() &&
              std::none_of(results.ownPaints.begin(), results.ownPaints.end(), [](double v) { return v < 0; });
    const double ownPaint = median(results.ownPaints);
    const double first = medianOf(results.firstRuns, "paint_ms", &firstOk);
    std::vector<ChildRun> all;
    for (const auto& [delay, runs] : results.byDelay)
        all.insert(all.end(), runs.begin(), runs.end());
    const double dialog = medianOf(all, "dialog_ms", &dialogOk);
    for (const ChildRun& r : results.firstRuns)
        peak = std::max(peak, r.peakMiB);

    std::printf("\nTargets (medians over %d runs):\n", o.runs);
    // For example, a warm run at 400 ms allows a first run of up to 600 ms, so 560 ms passes at a
    // ratio of 1.4.
    const bool passFirst = firstOk && warmNowOk && first <= 1.5 * warmNow;
    std::printf("  first run (empty cache), Start at once   %8.1f ms   warm %8.1f ms   ratio %.2f  <= 1.5   %s\n",
                first, warmNow, first / warmNow, verdict(passFirst));
    // For example, an own paint of 150 ms allows a warm Start after 1 s of up to 300 ms.
    const bool passLater = warmLaterOk && paintOk && warmLater <= 2 * ownPaint;
    std::printf("  warm, Start after 1 s                    %8.1f ms   own paint %5.1f ms ratio %.2f  <= 2     %s\n",
                warmLater, ownPaint, warmLater / ownPaint, verdict(passLater));
    std::vector<double> pictures;
    // picture_ms is taken from the Start-at-once runs. The size check below requires every one of
    // them to have succeeded and reported it.
    for (const ChildRun& r : results.byDelay[0])
        if (r.ok && number(r.values, "picture_ms") >= 0)
            pictures.push_back(number(r.values, "picture_ms"));
    const double picture = median(pictures);
    const bool passPicture =
        !pictures.empty() && pictures.size() == results.byDelay[0].size() && paintOk && picture <= 2 * ownPaint;
    std::printf("  Start at once, with a saved view         %8.1f ms   own paint %5.1f ms ratio %.2f  <= 2     %s\n",
                picture, ownPaint, picture / ownPaint, verdict(passPicture));
    // The median across all delays must be at most 100 ms, a stricter bound than the 150 ms per
    // delay printed above.
    const bool passDialog = dialogOk && dialog <= 100.0;
    std::printf("  process start -> start dialog painted    %8.1f ms                           <= 100 ms %s\n", dialog,
                verdict(passDialog));
    bool passQuit = true;
    for (const auto& [how, runs] : results.quits) {
        std::vector<double> gone;
        for (const QuitRun& q : runs)
            if (q.ok)
                gone.push_back(q.goneMs);
        // Each quit mode needs every run to succeed and a median of at most 1000 ms. With no
        // successful run, the median and the maximum both print as NaN.
        const bool pass = gone.size() == runs.size() && !runs.empty() && median(gone) <= 1000.0;
        passQuit = passQuit && pass;
        std::printf("  quit by %-7s during engine start -> gone %8.1f ms (max %.1f)              <= 1000 ms %s\n",
                    how.c_str(), median(gone), gone.empty() ? NAN : *std::max_element(gone.begin(), gone.end()),
                    verdict(pass));
    }
    // A peak of 0 means no run reported any memory, so it misses instead of passing.
    const bool passRss = peak > 0 && peak <= 300.0;
    std::printf("  peak RSS over all runs                   %8.1f MiB                          <= 300    %s\n", peak,
                verdict(passRss));
    return passFirst && passLater && passPicture && passDialog && passQuit && passRss;
}

}  // namespace

bool summarise(const Options& o, Results& results) { return printTargets(o, results, printByDelay(results)); }

}  // namespace presentation
