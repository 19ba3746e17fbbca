#include "platform/cups/Cups.h"

#include <cups/cups.h>

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "platform/cups/Handles.h"
#include "platform/cups/NoPasswordPrompt.h"
#include "platform/errors/Error.h"
#include "platform/errors/Quoted.h"

namespace moravel::cups {

static_assert(errc::PrinterNotFound == IPP_STATUS_ERROR_NOT_FOUND);
static_assert(errc::PrintServiceUnavailable == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE);

namespace {

// ---- helpers ----------------------------------------------------------------

std::string lastMessage() {
    const char* text = cupsLastErrorString();
    return text && *text ? text : ippErrorString(cupsLastError());
}

// A failure with no IPP status of its own (e.g. the library lost the
// connection) is still reported as the service being unavailable.
std::uint32_t lastCode() {
    const ipp_status_t status = cupsLastError();
    return status > IPP_STATUS_OK_EVENTS_COMPLETE ? static_cast<std::uint32_t>(status) : errc::PrintServiceUnavailable;
}

// The scheduler could not answer at all, as opposed to answering "no such
// destination": server errors (0x05xx) and the library's own statuses above
// them (authentication, TLS) mean we learnt nothing about the destination.
bool failedAtServer() { return cupsLastError() >= IPP_STATUS_ERROR_INTERNAL; }

// cupsGetNamedDest reports "not found" even when it never reached the
// scheduler, so a missing destination is only believed once a connection of
// our own succeeds. Returns why the scheduler is out of reach, if it is.
std::optional<std::string> schedulerOutOfReach() {
    if (failedAtServer())
        return lastMessage();
    errno = 0;
    const Http http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr));
    if (http)
        return std::nullopt;
    return std::string(cupsServer()) + ": " + (errno ? std::strerror(errno) : "no connection");
}

// CUPS's own words are English or a bare IPP keyword: they go to the detail,
// and the user reads what they mean.
[[noreturn]] void throwPrintFailure(const std::string& printer, std::uint32_t code, const std::string& cupsText) {
    const std::string printing = "Ошибка печати на принтере " + quoted(printer);
    if (askedForPassword(static_cast<int>(code)))
        throw Error(code, printing + ": принтер требует имя и пароль, а программа их не спрашивает", cupsText);
    if (code == errc::PrintTransfer)
        throw Error(code, printing + ": документ не удалось передать службе печати", cupsText);
    throw Error(code, printing + ": служба печати отказала в задании", cupsText);
}

[[noreturn]] void throwPrintFailure(const std::string& printer) {
    throwPrintFailure(printer, lastCode(), lastMessage());
}

std::string fullName(const cups_dest_t& dest) {
    std::string name = dest.name ? dest.name : "";
    if (dest.instance && *dest.instance)
        name += "/" + std::string(dest.instance);
    return name;
}

}  // namespace

std::vector<std::string> destinationNames() {
    refusePasswordPrompts();
    const DestArray dests;
    if (dests.items().empty())
        if (const auto reason = schedulerOutOfReach())
            throw Error(errc::PrintServiceUnavailable, "Служба печати не отвечает: список принтеров пуст", *reason);
    std::vector<std::string> names;
    names.reserve(dests.items().size());
    for (const cups_dest_t& dest : dests.items())
        names.push_back(fullName(dest));
    return names;
}

std::string defaultDestination() {
    refusePasswordPrompts();
    const Dest dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (!dest) {
        if (const auto reason = schedulerOutOfReach()) {
            throw Error(errc::PrintServiceUnavailable,
                        "Не удалось узнать принтер по умолчанию: служба печати не отвечает", *reason);
        }
        return {};
    }
    return fullName(*dest);
}

bool destinationExists(const std::string& name) {
    if (name.empty())
        return false;
    refusePasswordPrompts();
    if (namedDest(CUPS_HTTP_DEFAULT, name))
        return true;
    if (const auto reason = schedulerOutOfReach()) {
        throw Error(errc::PrintServiceUnavailable,
                    "Не удалось проверить принтер " + quoted(name) + ": служба печати не отвечает", *reason);
    }
    return false;
}

int submitPdf(const std::string& printer, std::span<const std::uint8_t> pdf, const std::string& title, int copies,
              const PaperSize& paper) {
    if (copies < 1) {
        throw Error(errc::PrintArgument,
                    "Неверное число копий для принтера " + quoted(printer) + ": " + std::to_string(copies));
    }
    if (pdf.empty()) {
        throw Error(errc::PrintArgument, "Нечего печатать на принтере " + quoted(printer) + ": документ пуст");
    }

    refusePasswordPrompts();
    const Dest dest = printer.empty() ? Dest() : namedDest(CUPS_HTTP_DEFAULT, printer);
    if (!dest) {
        if (const auto reason = schedulerOutOfReach()) {
            throw Error(errc::PrintServiceUnavailable,
                        "Ошибка печати на принтере " + quoted(printer) + ": служба печати не отвечает", *reason);
        }
        throw Error(errc::PrinterNotFound, "Принтер " + quoted(printer) + " не найден");
    }

    const DestInfo info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info)
        throwPrintFailure(printer);

    Options options;
    if (copies > 1)
        options.add(CUPS_COPIES, std::to_string(copies));
    // Without its paper the queue's default wins and the filters fit every
    // page to it; the pages are already at the size they are to print.
    options.add(CUPS_MEDIA, mediaName(paper));
    options.add("print-scaling", "none");

    int jobId = 0;
    if (cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest.get(), info.get(), &jobId, title.c_str(), options.count(),
                          options.data()) != IPP_STATUS_OK ||
        jobId <= 0) {
        throwPrintFailure(printer);
    }

    // From here on a failure leaves a job behind unless we cancel it, and an
    // abandoned held job would print garbage or block the queue later.
    auto abandon = [&](const std::string& message, std::uint32_t code) {
        cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest.get(), jobId);
        throwPrintFailure(printer, code, message);
    };

    if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get(), jobId, title.c_str(), CUPS_FORMAT_PDF, 0,
                              nullptr, 1) != HTTP_STATUS_CONTINUE) {
        abandon(lastMessage(), lastCode());
    }

    constexpr std::size_t chunk = 64 * 1024;
    for (std::size_t offset = 0; offset < pdf.size(); offset += chunk) {
        const std::size_t length = std::min(chunk, pdf.size() - offset);
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(pdf.data() + offset), length) !=
            HTTP_STATUS_CONTINUE) {
            const std::string message = lastMessage();
            cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get());
            abandon(message, errc::PrintTransfer);
        }
    }

    if (cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get()) != IPP_STATUS_OK) {
        abandon(lastMessage(), lastCode());
    }
    return jobId;
}

PrintSystem& systemPrintSystem() {
    class Scheduler final : public PrintSystem {
    public:
        std::vector<std::string> destinationNames() override { return cups::destinationNames(); }
        std::string defaultDestination() override { return cups::defaultDestination(); }
        bool destinationExists(const std::string& name) override { return cups::destinationExists(name); }
        std::vector<PaperSize> paperSizes(const std::string& printer) override { return cups::paperSizes(printer); }
        int submitPdf(const std::string& printer, std::span<const std::uint8_t> pdf, const std::string& title,
                      int copies, const PaperSize& paper) override {
            return cups::submitPdf(printer, pdf, title, copies, paper);
        }
    };
    static Scheduler scheduler;
    return scheduler;
}

}  // namespace moravel::cups
