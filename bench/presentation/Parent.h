#pragma once

namespace presentation {

// The benchmark as its command line runs it: warms the profiles, runs the
// children and soffice, and prints what they measured against the targets.
// Returns the exit status: 0 when every target is met.
int runParent(int argc, char** argv);

}  // namespace presentation
