#!/bin/sh
# Runs clang-tidy with the project's .clang-tidy over the product's own
# sources (not the tests, benchmarks or generated code) against the compile
# commands of an existing build, which must have been built: the sources
# include the headers it generates (ui_*.h). Any finding fails.
# usage: scripts/clang-tidy.sh [BUILD_DIR]   (default build; JOBS processes,
# by default one per core)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
if [ ! -f "$build/compile_commands.json" ]; then
    echo "clang-tidy: no compile_commands.json in $build: configure and build first" >&2
    exit 2
fi
cd "$root"
failed=$(mktemp)
trap 'rm -f "$failed"' EXIT

# Four files to a process, so that a header's finding is told once per four
# rather than once per file; the count of warnings in the libraries' own
# headers, which it prints for every file, is left out.
tidy() {
    { xargs -P "${JOBS:-$(nproc)}" -n 4 clang-tidy-14 -p "$build" --quiet --warnings-as-errors='*' "$@" 2>&1 ||
        echo failed >"$failed"; } | grep -v -E '^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$' || true
}

# qpdf's headers do not compile with clang 14 as C++20 (a std::vector of a
# class not yet complete, whose destructor C++20 makes constexpr); the two
# files that include them need nothing newer than C++17, and are read as that.
find app automation main_window start_dialog platform -name '*.cpp' ! -name 'PdfAssembler*.cpp' | sort | tidy
find platform/wordprocessor/printing -name 'PdfAssembler*.cpp' | sort | tidy --extra-arg=-std=c++17

if [ -s "$failed" ]; then
    echo "clang-tidy: findings above (see .clang-tidy)" >&2
    exit 1
fi
