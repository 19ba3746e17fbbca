// Runs inside with-scheduler.sh: PrintOut's jobs as the scheduler keeps them,
// on "two-sided", a queue whose administrator made printing on both sides
// the default, and on "capture" while its administrator turns it away.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PdfFixture.h"
#include "SchedulerTest.h"
#include "platform/cups/Cups.h"
#include "platform/ole/AutomationError.h"
#include "platform/wordprocessor/objects/PrintService.h"
#include "tests/support/ThrowsError.h"

namespace cups = moravel::cups;
using moravel::printing::Oversize;
using moravel::printing::testing::FixturePage;
using moravel::printing::testing::makeLabelledPdf;
using namespace moravel::printing::testing;
using testing_support::throwsError;

namespace {

// The system's scheduler, except that the raw "two-sided" queue, which can
// tell no paper, is said to have A4 only: its A3 pages are then cut.
class A4OnlyTwoSided final : public cups::PrintSystem {
public:
    std::vector<std::string> destinationNames() override { return system_.destinationNames(); }
    std::string defaultDestination() override { return system_.defaultDestination(); }
    bool destinationExists(const std::string& name) override { return system_.destinationExists(name); }
    std::vector<cups::PaperSize> paperSizes(const std::string& printer) override {
        return printer == "two-sided" ? std::vector<cups::PaperSize>{A4} : system_.paperSizes(printer);
    }
    int submitPdf(const std::string& printer, std::span<const std::uint8_t> pdf, const std::string& title, int copies,
                  const cups::PaperSize& paper, cups::Sides sides) override {
        const int id = system_.submitPdf(printer, pdf, title, copies, paper, sides);
        jobs.push_back(id);
        return id;
    }

    std::vector<int> jobs;

private:
    cups::PrintSystem& system_ = cups::systemPrintSystem();
};

class PrintingThroughTheScheduler : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(testbedPath("MORAVEL_CAPTURE_DIR").empty()) << "run through with-scheduler.sh";
    }

    // Each job's "sides" as the scheduler keeps it.
    std::vector<std::string> sidesOfJobs() const {
        std::vector<std::string> sides;
        for (int id : printSystem.jobs)
            sides.push_back(jobAttribute(id, "sides"));
        return sides;
    }

    A4OnlyTwoSided printSystem;
    std::vector<std::uint8_t> document = makeLabelledPdf({FixturePage{}, FixturePage{}, FixturePage{1191, 842}});
    std::function<bool(const std::string&)> turnOver = [](const std::string&) { return true; };
    wordprocessor::PrintService service{
        printSystem, [this] { return document; }, [this](const std::string& paper) { return turnOver(paper); },
        [](const wordprocessor::OversizeQuestion&) { return std::optional<Oversize>(Oversize::TwoSheets); }};
};

TEST_F(PrintingThroughTheScheduler, DuplexPassesAndCutPagesAreOneSidedOnATwoSidedQueue) {
    service.selectPrinter("two-sided");
    struct Case {
        const char* name;
        bool manualDuplex;
        std::vector<std::string> sides;
    };
    const Case cases[] = {
        {"an ordinary print keeps the queue's sides, the cut page does not",
         false,
         {"two-sided-long-edge", "one-sided"}},
        {"manual duplex: fronts, backs and the cut page", true, {"one-sided", "one-sided", "one-sided"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printSystem.jobs.clear();
        wordprocessor::PrintRequest request;
        request.manualDuplex = c.manualDuplex;
        service.print(request);
        EXPECT_EQ(sidesOfJobs(), c.sides);
    }
}

TEST_F(PrintingThroughTheScheduler, APrintRefusedHalfWayNamesWhatWasSent) {
    service.selectPrinter("capture");
    // The administrator turns the queue away while the user turns the
    // printed fronts over. The reason waits for the fronts to be done: the
    // scheduler clears a queue's message when a job of it ends.
    turnOver = [](const std::string&) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (activeJobs("capture") > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return std::system("cupsreject -r 'Очередь закрыта на обслуживание' capture") == 0;
    };
    EXPECT_TRUE(throwsError<ole::AutomationError>(
        [&] {
            wordprocessor::PrintRequest request;
            request.pages = "1-2";
            request.manualDuplex = true;
            service.print(request);
        },
        {.message = "Принтер «capture» не принимает задания: «Очередь закрыта на обслуживание». "
                    "Отправлено: стр. 1, A4, лицевые стороны. Не отправлено: стр. 2, A4, оборотные стороны"}));
    EXPECT_EQ(printSystem.jobs.size(), 1u);
    ASSERT_EQ(std::system("cupsaccept capture"), 0);
}

}  // namespace
