#pragma once

// How the benchmark's parent tells a child of the same executable what to do,
// through its environment, and how long a child may take.

namespace presentation {

constexpr const char* kChildVar = "MORAVEL_BENCH_CHILD";
constexpr const char* kSpawnVar = "MORAVEL_BENCH_SPAWN_NS";
constexpr const char* kDelayVar = "MORAVEL_BENCH_DELAY_MS";
// Diagnosis only: the engine is kept from starting, so that the start dialog's
// own cost can be told from the background start competing with it. The child
// then quits at the dialog instead of pressing Start.
constexpr const char* kNoEngineVar = "MORAVEL_BENCH_NO_ENGINE";
// Quit during the engine's start: once the dialog is painted (the engine has
// just been asked to start), the child quits with the Quit button ("button")
// or by SIGTERM to itself ("sigterm"); the parent times it until it is gone.
constexpr const char* kQuitVar = "MORAVEL_BENCH_QUIT";
// The first page's own paint time: a child that only starts the engine, loads
// the document and draws, in one call per page, what the view of an earlier
// child showed: "page:width:height:x:y:w:h;..." in that view's device pixels.
constexpr const char* kOwnPaintVar = "MORAVEL_BENCH_OWN_PAINT";
constexpr int kChildBoundSeconds = 120;

}  // namespace presentation
