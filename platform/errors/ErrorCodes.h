#pragma once

#include <cstdint>

// Codes of the program's own failures (moravel::Error::code()), in one list so
// that no two parts of the program pick the same number. OLE failures carry
// their HRESULT instead (platform/ole/Hresult.h); those all have the top bit
// set and cannot meet these.
namespace moravel::errc {

// The form framework and resources.
inline constexpr std::uint32_t InvalidOperation = 0x0001;  // e.g. focusing a hidden control
inline constexpr std::uint32_t FormResource = 0x0002;      // a form resource is missing or broken
inline constexpr std::uint32_t Binding = 0x0003;           // an event names a handler that does not exist
inline constexpr std::uint32_t Resource = 0x0004;          // a module resource cannot be read
inline constexpr std::uint32_t Stream = 0x0005;            // a stream read or seek out of range
inline constexpr std::uint32_t PrivateFolder = 0x0006;     // no place for the program's temporary files

// The print system. Where CUPS reports an IPP status, that status is the code
// (client errors 0x04xx, server errors 0x05xx, the library's own 0x1000 and
// up), so the three named here are IPP's own values.
inline constexpr std::uint32_t PrintArgument = 0x0101;            // a bad argument from our own caller
inline constexpr std::uint32_t PrintTransfer = 0x0102;            // the document could not be sent
inline constexpr std::uint32_t PrinterStopped = 0x0103;           // the queue holds jobs and prints none
inline constexpr std::uint32_t PrinterNotFound = 0x0406;          // client-error-not-found
inline constexpr std::uint32_t PrintServiceUnavailable = 0x0502;  // server-error-service-unavailable
inline constexpr std::uint32_t PrinterNotAccepting = 0x0506;      // server-error-not-accepting-jobs

// Preparing a print: what the caller asked for, and the PDF cut from it.
inline constexpr std::uint32_t PrintDocument = 0x0201;  // the document's PDF cannot be read or a job written
inline constexpr std::uint32_t PageSelection = 0x0202;  // a bad page list, or one that leaves nothing to print

}  // namespace moravel::errc
