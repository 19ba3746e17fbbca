/*
 * Fuzzer entry point: hands each input buffer to fuzzPageList and always returns 0.
 */
#include "tests/fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    moravel::test::fuzzPageList({data, size});
    return 0;
}
