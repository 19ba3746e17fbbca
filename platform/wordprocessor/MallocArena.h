#pragma once

namespace wordprocessor {

// Makes every thread of the process allocate from one malloc arena. Call it
// first thing in main(), before any thread starts.
//
// The engine allocates and frees some hundred megabytes in each call that
// draws. With an arena per thread, each thread that calls it (the page view's
// renderer, the thread that loads, the one that prints) keeps its own heap of
// that size, and a call on a thread whose heap was given back pays for
// faulting it in again: five times the drawing itself. One arena shares that
// memory, and the peak is lower too.
void ShareOneMallocArena();

}  // namespace wordprocessor
