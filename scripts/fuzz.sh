#!/bin/sh
# Runs one fuzz target for a while under AddressSanitizer and UBSan, built
# with clang in a build folder of its own. The corpus grows in a work folder
# seeded from the kept inputs; a crash is written to the current folder, to
# be fixed and then kept in tests/data/fuzz/TARGET/ for the replay test.
# usage: scripts/fuzz.sh TARGET [SECONDS [LIBFUZZER_OPTION ...]]
#   TARGET: compound_file or page_list; SECONDS defaults to 300;
#   the build folder is $BUILD, by default build-fuzz.
# Needs clang and libFuzzer: packages clang and libclang-rt-14-dev.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: $0 compound_file|page_list [SECONDS [LIBFUZZER_OPTION ...]]}
seconds=${2:-300}
shift $(($# < 2 ? $# : 2))
build=${BUILD:-$root/build-fuzz}
case $target in
compound_file | page_list) ;;
*) echo "unknown fuzz target: $target" >&2; exit 64 ;;
esac
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DMORAVEL_FUZZ=ON -DMORAVEL_SANITIZE=ON
cmake --build "$build" -j "${JOBS:-2}" --target "${target}_fuzzer"
corpus=$build/corpus/$target
mkdir -p "$corpus"
exec "$build/tests/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 "$@" \
    "$corpus" "$root/tests/data/fuzz/$target"
