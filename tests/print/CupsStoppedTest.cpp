// Runs inside with-scheduler.sh and stops its scheduler first, so it lives in
// its own test program: nothing may run after it against the same scheduler.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "PdfFixture.h"
#include "SchedulerTest.h"
#include "platform/cups/Cups.h"
#include "platform/errors/Error.h"

namespace cups = moravel::cups;
using namespace moravel::printing::testing;

namespace {

TEST(CupsSchedulerStopped, EveryCallReportsTheFailureInsteadOfAnEmptyAnswer) {
    const std::string stop = testbedPath("MORAVEL_TESTBED_STOP");
    ASSERT_FALSE(stop.empty()) << "run this test through with-scheduler.sh";
    // The connection is open before the stop, as it would be in the program.
    ASSERT_TRUE(cups::destinationExists("capture"));
    ASSERT_EQ(std::system(stop.c_str()), 0);

    try {
        cups::submitPdf("capture", makeLabelledPdf({{}}), "after stop", 1, A4);
        ADD_FAILURE() << "submitted to a stopped scheduler";
    } catch (const moravel::Error& e) {
        EXPECT_NE(e.message().find("Ошибка печати на принтере «capture»: "), std::string::npos) << e.message();
        EXPECT_NE(e.code(), moravel::errc::PrinterNotFound) << "a stopped scheduler is not a missing printer";
    }
    try {
        cups::destinationNames();
        ADD_FAILURE() << "a stopped scheduler listed as one without printers";
    } catch (const moravel::Error& e) {
        EXPECT_EQ(e.code(), moravel::errc::PrintServiceUnavailable);
        EXPECT_EQ(e.message(), "Служба печати не отвечает: список принтеров пуст");
        // What a support person needs: the server, and that it is not running.
        EXPECT_NE(e.detail().find("/run/cups/cups.sock"), std::string::npos) << e.detail();
        EXPECT_NE(e.detail().find("the print scheduler is not running"), std::string::npos) << e.detail();
    }
    EXPECT_THROW(cups::destinationExists("capture"), moravel::Error);
    EXPECT_THROW(cups::defaultDestination(), moravel::Error);
    // Paper sizes are a hint: without a scheduler they are simply unknown.
    EXPECT_TRUE(cups::paperSizes("capture").empty());
}

}  // namespace
