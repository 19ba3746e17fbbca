#pragma once

#include <cstdint>
#include <span>

namespace moravel::test {

// What each fuzz target feeds its bytes to. The fuzzers and the replay of the
// kept inputs call the same functions, so a finding stays fixed. The
// program's own error is the expected answer to bad input; any other
// exception (including a broken promise of the parser, raised as
// std::logic_error) is a fault.

// The bytes as a compound file, and as a container stream holding one.
void fuzzCompoundFile(std::span<const std::uint8_t> data);

// A print request as the program plans it, from the selection to the jobs by
// paper: two bytes whose low 12 bits are the page count, one byte of page
// type (taken modulo 3), one of flags (bit 0 manual duplex, bit 1 no page
// list, bit 2 oversized pages fitted rather than cut, bits 4 to 7 the
// printer has A4, A3, Letter, Legal; none: its papers are unknown), one whose
// two-bit fields give the sizes of pages 1 to 4, repeated (A4, A4 landscape,
// A3 landscape, Letter), then the page list as typed.
void fuzzPageList(std::span<const std::uint8_t> data);

}  // namespace moravel::test
