#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The program's only window onto the print system. Nothing outside this folder
// includes a CUPS header, so the rest of the program can be built and tested
// without one and every failure arrives as a moravel::Error in Russian.
namespace moravel::cups {

// Codes of moravel::Error thrown from here. Where CUPS reports an IPP status,
// that status is the code, so these two match IPP's own values.
namespace errc {
inline constexpr std::uint32_t NotFound = 0x0406;            // client-error-not-found
inline constexpr std::uint32_t ServiceUnavailable = 0x0502;  // server-error-service-unavailable
inline constexpr std::uint32_t InvalidArgument = 0x0101;     // a bad argument from our own caller
inline constexpr std::uint32_t Transfer = 0x0102;            // the document could not be sent
}  // namespace errc

// The destinations of the system's scheduler in the order CUPS gives them;
// an instance appears as "name/instance". A machine whose print service is
// not running has no printers to offer: the list is then empty, so that
// reading a document never depends on the print service.
std::vector<std::string> destinationNames();

// The user's default destination as CUPS resolves it (environment, lpoptions,
// server default), or an empty string when there is none.
std::string defaultDestination();

// Whether the scheduler knows the destination ("name" or "name/instance").
// Throws when the scheduler cannot be asked at all, so that "no" is never a
// disguised "could not tell".
bool destinationExists(const std::string& name);

// Sends one PDF document as one job and returns the job id. Only the
// destination, the copy count and the title go with it: page selection is done
// by the caller in the PDF itself, so no page-ranges or page-set options here.
int submitPdf(const std::string& printer, std::span<const std::uint8_t> pdf, const std::string& title, int copies);

}  // namespace moravel::cups
