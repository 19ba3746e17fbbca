#include "platform/cups/Cups.h"

#include <cups/cups.h>

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "platform/cups/NoPasswordPrompt.h"
#include "platform/errors/Error.h"
#include "platform/errors/Quoted.h"

namespace moravel::cups {

static_assert(errc::PrinterNotFound == IPP_STATUS_ERROR_NOT_FOUND);
static_assert(errc::PrintServiceUnavailable == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE);

namespace {

// ---- ownership of the C handles --------------------------------------------

// An array from cupsGetDests2 must go back to cupsFreeDests with its count.
class DestArray {
public:
    DestArray() { count_ = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_); }
    ~DestArray() { cupsFreeDests(count_, dests_); }
    DestArray(const DestArray&) = delete;
    DestArray& operator=(const DestArray&) = delete;

    std::span<const cups_dest_t> items() const { return {dests_, static_cast<std::size_t>(std::max(count_, 0))}; }

private:
    cups_dest_t* dests_ = nullptr;
    int count_ = 0;
};

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;

struct DestInfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestInfo = std::unique_ptr<cups_dinfo_t, DestInfoDeleter>;

class Options {
public:
    Options() = default;
    ~Options() { cupsFreeOptions(count_, options_); }
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    void add(const char* name, const std::string& value) {
        count_ = cupsAddOption(name, value.c_str(), count_, &options_);
    }
    int count() const { return count_; }
    cups_option_t* data() const { return options_; }

private:
    cups_option_t* options_ = nullptr;
    int count_ = 0;
};

struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpCloser>;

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

std::pair<std::string, std::string> splitInstance(const std::string& name) {
    const auto slash = name.find('/');
    if (slash == std::string::npos)
        return {name, {}};
    return {name.substr(0, slash), name.substr(slash + 1)};
}

Dest namedDest(const std::string& name) {
    const auto [queue, instance] = splitInstance(name);
    return Dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), instance.empty() ? nullptr : instance.c_str()));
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
    if (namedDest(name))
        return true;
    if (const auto reason = schedulerOutOfReach()) {
        throw Error(errc::PrintServiceUnavailable,
                    "Не удалось проверить принтер " + quoted(name) + ": служба печати не отвечает", *reason);
    }
    return false;
}

int submitPdf(const std::string& printer, std::span<const std::uint8_t> pdf, const std::string& title, int copies) {
    if (copies < 1) {
        throw Error(errc::PrintArgument,
                    "Неверное число копий для принтера " + quoted(printer) + ": " + std::to_string(copies));
    }
    if (pdf.empty()) {
        throw Error(errc::PrintArgument, "Нечего печатать на принтере " + quoted(printer) + ": документ пуст");
    }

    refusePasswordPrompts();
    const Dest dest = printer.empty() ? Dest() : namedDest(printer);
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
        int submitPdf(const std::string& printer, std::span<const std::uint8_t> pdf, const std::string& title,
                      int copies) override {
            return cups::submitPdf(printer, pdf, title, copies);
        }
    };
    static Scheduler scheduler;
    return scheduler;
}

}  // namespace moravel::cups
