#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/cups/PrintSystem.h"

namespace testing_support {

// A print system held in memory: its printers are a list, and every job it
// is sent is kept for the test to read. It answers as the system's scheduler
// does, with the same error codes.
class MemoryPrintSystem : public moravel::cups::PrintSystem {
public:
    struct Job {
        std::string printer;
        std::vector<std::uint8_t> pdf;
        std::string title;
        int copies = 0;
        moravel::cups::PaperSize paper;
        moravel::cups::Sides sides = moravel::cups::Sides::AsSetUp;
    };

    explicit MemoryPrintSystem(std::vector<std::string> printers = {"capture", "pdf-a", "pdf-b"},
                               std::string defaultPrinter = "capture");

    std::vector<std::string> destinationNames() override;
    std::string defaultDestination() override;
    bool destinationExists(const std::string& name) override;
    std::vector<moravel::cups::PaperSize> paperSizes(const std::string& printer) override;
    int submitPdf(const std::string& printer, std::span<const std::uint8_t> pdf, const std::string& title, int copies,
                  const moravel::cups::PaperSize& paper, moravel::cups::Sides sides) override;

    std::vector<std::string> printers;
    std::string defaultPrinter;  // empty: none
    // The paper sizes each printer tells; a printer missing here tells none.
    std::map<std::string, std::vector<moravel::cups::PaperSize>> papers;
    std::vector<Job> jobs;
    // While set, every request fails as it does when the scheduler has stopped.
    bool stopped = false;
    // Once this many jobs are queued, the printers refuse further jobs, as a
    // queue does that its administrator has set to reject them.
    std::size_t acceptedBeforeRefusal = SIZE_MAX;
};

}  // namespace testing_support
