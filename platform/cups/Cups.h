#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/cups/PrintSystem.h"

// The program's only window onto the print system. Nothing outside this folder
// includes a CUPS header, so the rest of the program can be built and tested
// without one and every failure arrives as a moravel::Error in Russian, its
// code from the print-system part of moravel::errc.
namespace moravel::cups {

// Every question below is bounded in time (SchedulerQuery.h), so the window
// never waits on a scheduler that does not answer.

// The destinations of the system's scheduler in the order CUPS gives them;
// an instance appears as "name/instance". Empty when the scheduler has no
// printers; throws (errc::PrintServiceUnavailable) when it cannot be asked,
// so that a stopped print service is not mistaken for one without printers.
std::vector<std::string> destinationNames();

// The user's default destination as CUPS resolves it (environment, lpoptions,
// server default), or an empty string when there is none.
std::string defaultDestination();

// Whether the scheduler knows the destination ("name" or "name/instance").
// Throws when the scheduler cannot be asked at all, so that "no" is never a
// disguised "could not tell".
bool destinationExists(const std::string& name);

// Sends one PDF document as one job and returns the job id. The job starts
// from the destination's own options (see JobOptions.h); the copy count, the
// title, the paper with scaling off and, when asked, one-sided printing are
// put over them. Page selection is done by the caller in the PDF itself, so
// no page-ranges or page-set options here. A printer that refuses jobs, or is
// stopped, gets nothing: the failure carries the queue's own reason.
int submitPdf(const std::string& printer, std::span<const std::uint8_t> pdf, const std::string& title, int copies,
              const PaperSize& paper, Sides sides = Sides::AsSetUp);

// The paper sizes the destination takes, as the scheduler tells them; empty
// when they cannot be learnt within a few seconds (a raw queue, a missing
// printer, a server that does not answer). Never throws.
std::vector<PaperSize> paperSizes(const std::string& printer);

// The media name CUPS knows a paper by ("iso_a4_210x297mm").
std::string mediaName(const PaperSize& paper);

// The functions above as a PrintSystem, for code that takes one.
PrintSystem& systemPrintSystem();

}  // namespace moravel::cups
