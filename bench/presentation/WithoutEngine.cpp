/*
 * Times the start dialog alone over `o.runs` child runs with the engine kept from starting, after
 * one uncounted warm-up child. Each successful run prints its stages and peak RSS, and the end
 * prints the load average and the medians of the dialog time and the main thread CPU.
 */
#include "WithoutEngine.h"

#include <cstdio>
#include <vector>

#include "ChildRuns.h"
#include "LoadAverage.h"
#include "Statistics.h"

namespace presentation {

void runWithoutEngine(const Options& o, const Workspace& w) {
    runChild(w.self, w.cache, 0, w.childLog, true);  // the font and plugin caches warm
    std::vector<double> a, mainCpu;
    for (int i = 0; i < o.runs; ++i) {
        ChildRun r = runChild(w.self, w.cache, 0, w.childLog, true);
        // A failed run is printed but left out of both medians, so they cover only the runs that
        // reported.
        if (!r.ok) {
            std::printf("%-4d failed: %s\n", i + 1, r.failure.c_str());
            continue;
        }
        const auto& v = r.values;
        a.push_back(number(v, "dialog_ms"));
        mainCpu.push_back(number(v, "dialog_main_cpu_ms"));
        std::printf(
            "%-4d without engine: (a) %.1f ms; loader %.1f, QApplication %.1f, Form1 shown %.1f, dialog "
            "paint begins %.1f; main thread CPU %.1f ms; RSS %.1f MiB\n",
            i + 1, number(v, "dialog_ms"), number(v, "static_init_ms"), number(v, "qapp_ms"),
            number(v, "form1_show_ms"), number(v, "dialog_paint_begin_ms"), number(v, "dialog_main_cpu_ms"), r.peakMiB);
    }
    std::printf("load average at end %s\nwithout engine: (a) median %.1f ms, main thread CPU median %.1f ms\n",
                loadAverage().c_str(), median(a), median(mainCpu));
}

}  // namespace presentation
