#pragma once

// A child that runs the real program body (app::Run, modals edition) under
// the offscreen platform and reports on one line "BENCH key=value ...".
//
// What it measures, all on CLOCK_MONOTONIC:
//   dialog  spawn (the parent's timestamp just before posix_spawn) until the
//           start dialog's first paint has been handled: the first Paint event
//           that reaches Form2, plus a zero-timer so that the reading is taken
//           once the whole window (children included) has been painted and
//           flushed to the backing store.
//   paint   Start (just before Form2->Button1->click()) until the first paint
//           of the page view's viewport that covers part of the first page,
//           with everything in view rendered, has been handled, read the same
//           way (zero-timer after the event).
//   picture Start until the first paint of the page view that showed the
//           saved first view, read the same way. The warm-up child saves it,
//           so every Start at once in the shared cache finds one; a first run
//           (empty cache) has none and shows the live view only.
// Start is pressed a fixed delay (kDelayVar) after the dialog has been
// painted: 0 ms is a user who hits Enter at once, 1000 ms one who reads the
// dialog first, giving the engine that started in the background time to
// finish. With kQuitVar the child quits instead ("BENCH-QUIT"), and with
// kNoEngineVar it only shows the dialog.

namespace presentation::child {

int run(int argc, char** argv);

}  // namespace presentation::child
