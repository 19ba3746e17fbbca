#include "platform/cups/Cups.h"

#include <cups/cups.h>

#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/cups/Handles.h"
#include "platform/cups/JobOptions.h"
#include "platform/cups/NoPasswordPrompt.h"
#include "platform/cups/SchedulerQuery.h"
#include "platform/errors/Error.h"
#include "platform/errors/Quoted.h"

namespace moravel::cups {

static_assert(errc::PrinterNotFound == IPP_STATUS_ERROR_NOT_FOUND);
static_assert(errc::PrintServiceUnavailable == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE);
static_assert(errc::PrinterNotAccepting == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS);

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

// Asks on the scheduler's behalf and turns "could not ask" into the user's
// words, `what` saying what could not be done.
template <class Ask>
auto ask(const std::string& what, Ask question) {
    try {
        return askScheduler(std::move(question));
    } catch (const SchedulerUnreachable& e) {
        throw Error(errc::PrintServiceUnavailable, what + ": служба печати не отвечает", e.what());
    }
}

// The scheduler answered, with a failure of its own: as good as no answer.
[[noreturn]] void throwServerFailure(const std::string& what) {
    throw Error(errc::PrintServiceUnavailable, what + ": служба печати не отвечает", lastMessage());
}

// CUPS's own words are English or a bare IPP keyword: they go to the detail,
// and the user reads what they mean.
[[noreturn]] void throwPrintFailure(const std::string& printer, std::uint32_t code, const std::string& cupsText) {
    const std::string printing = "Ошибка печати на принтере " + quoted(printer);
    if (askedForPassword(static_cast<int>(code)))
        throw Error(code, printing + ": принтер требует имя и пароль, а программа их не спрашивает", cupsText);
    if (code == errc::PrintTransfer)
        throw Error(code, printing + ": документ не удалось передать службе печати", cupsText);
    if (code == errc::PrinterNotAccepting)
        throw Error(code, "Принтер " + quoted(printer) + " не принимает задания", cupsText);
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

// What a job needs of its destination, learnt in one bounded question.
struct Destination {
    Dest dest;
    DestInfo info;
    bool accepting = true;
    bool stopped = false;
    std::string stateMessage;  // as the administrator wrote it, or the printer reported it
};

// Why the queue is stopped or refuses jobs, in the administrator's words.
std::string stateMessage(http_t* http, const cups_dest_t& dest) {
    const char* uri = cupsGetOption("printer-uri-supported", dest.num_options, dest.options);
    if (!uri)
        return {};
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state-message");
    const Ipp response(cupsDoRequest(http, request, "/"));
    ipp_attribute_t* message =
        response ? ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT) : nullptr;
    return message ? ippGetString(message, 0, nullptr) : "";
}

// The destination a job goes to, asked on the job's own connection: the
// destination with its options, its information for the job, and whether
// it takes jobs. The queue's state comes with the destination's options;
// only a queue that is not ready is asked why.
Destination findDestination(http_t* http, const std::string& printer) {
    Destination found;
    found.dest = namedDest(http, printer);
    if (!found.dest) {
        if (failedAtServer())
            throwServerFailure("Ошибка печати на принтере " + quoted(printer));
        throw Error(errc::PrinterNotFound, "Принтер " + quoted(printer) + " не найден");
    }
    found.info.reset(cupsCopyDestInfo(http, found.dest.get()));
    if (!found.info)
        throwPrintFailure(printer);
    const cups_dest_t& dest = *found.dest;
    const char* state = cupsGetOption("printer-state", dest.num_options, dest.options);
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest.num_options, dest.options);
    found.stopped = state && std::atoi(state) == IPP_PSTATE_STOPPED;
    found.accepting = !accepting || std::strcmp(accepting, "false") != 0;
    if (found.stopped || !found.accepting)
        found.stateMessage = stateMessage(http, dest);
    return found;
}

// The administrator's reason, in the message itself: it is often the one
// thing the user can act on ("Замятие бумаги в лотке 2").
std::string because(const std::string& stateMessage) {
    return stateMessage.empty() ? std::string() : ": " + quoted(stateMessage);
}

// A refusing queue would fail the job; a stopped one would keep it and
// print nothing, unseen. Either way nothing is sent, so the user is not
// surprised by pages much later or by a stack turned over for nothing.
void requireReady(const std::string& printer, const Destination& destination) {
    if (!destination.accepting) {
        throw Error(errc::PrinterNotAccepting,
                    "Принтер " + quoted(printer) + " не принимает задания" + because(destination.stateMessage));
    }
    if (destination.stopped) {
        throw Error(errc::PrinterStopped, "Принтер " + quoted(printer) + " остановлен, задание ему не отправлено" +
                                              because(destination.stateMessage));
    }
}

// The job goes out on a connection of its own, made within a bound. Its
// questions and its transfer have none of their own: a print has just asked
// whether the printer exists, within the bound, so a scheduler that does not
// answer is caught there, and libcups answers several times slower on a
// connection that has one.
Http jobConnection(const std::string& printer) {
    Http http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                           static_cast<int>(QueryBound.count()), nullptr));
    if (!http) {
        throw Error(errc::PrintServiceUnavailable,
                    "Ошибка печати на принтере " + quoted(printer) + ": служба печати не отвечает",
                    std::string("CUPS server ") + cupsServer() + ": no connection");
    }
    return http;
}

}  // namespace

std::vector<std::string> destinationNames() {
    // An empty list from a scheduler that cannot be asked is not a machine
    // without printers.
    const std::string what = "Служба печати не отвечает: список принтеров пуст";
    try {
        return askScheduler([what](http_t* http) {
            const DestArray dests(http);
            if (dests.items().empty() && failedAtServer())
                throw Error(errc::PrintServiceUnavailable, what, lastMessage());
            std::vector<std::string> names;
            names.reserve(dests.items().size());
            for (const cups_dest_t& dest : dests.items())
                names.push_back(fullName(dest));
            return names;
        });
    } catch (const SchedulerUnreachable& e) {
        throw Error(errc::PrintServiceUnavailable, what, e.what());
    }
}

std::string defaultDestination() {
    return ask("Не удалось узнать принтер по умолчанию", [](http_t* http) {
        const Dest dest(cupsGetNamedDest(http, nullptr, nullptr));
        if (!dest && failedAtServer())
            throwServerFailure("Не удалось узнать принтер по умолчанию");
        return dest ? fullName(*dest) : std::string();
    });
}

bool destinationExists(const std::string& name) {
    if (name.empty())
        return false;
    const std::string what = "Не удалось проверить принтер " + quoted(name);
    return ask(what, [name, what](http_t* http) {
        if (namedDest(http, name))
            return true;
        if (failedAtServer())
            throwServerFailure(what);
        return false;
    });
}

int submitPdf(const std::string& printer, std::span<const std::uint8_t> pdf, const std::string& title, int copies,
              const PaperSize& paper, Sides sides) {
    if (copies < 1) {
        throw Error(errc::PrintArgument,
                    "Неверное число копий для принтера " + quoted(printer) + ": " + std::to_string(copies));
    }
    if (pdf.empty()) {
        throw Error(errc::PrintArgument, "Нечего печатать на принтере " + quoted(printer) + ": документ пуст");
    }
    if (printer.empty())
        throw Error(errc::PrinterNotFound, "Принтер " + quoted(printer) + " не найден");

    refusePasswordPrompts();
    const Http connection = jobConnection(printer);
    http_t* http = connection.get();
    const Destination destination = findDestination(http, printer);
    requireReady(printer, destination);
    const Options options =
        jobOptions({destination.dest->options, static_cast<std::size_t>(std::max(destination.dest->num_options, 0))},
                   {copies, mediaName(paper), sides});
    cups_dest_t* dest = destination.dest.get();
    cups_dinfo_t* info = destination.info.get();
    int jobId = 0;
    if (cupsCreateDestJob(http, dest, info, &jobId, title.c_str(), options.count(), options.data()) != IPP_STATUS_OK ||
        jobId <= 0) {
        throwPrintFailure(printer);
    }

    // From here on a failure leaves a job behind unless we cancel it, and an
    // abandoned held job would print garbage or block the queue later.
    auto abandon = [&](const std::string& message, std::uint32_t code) {
        cupsCancelDestJob(http, dest, jobId);
        throwPrintFailure(printer, code, message);
    };

    if (cupsStartDestDocument(http, dest, info, jobId, title.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1) !=
        HTTP_STATUS_CONTINUE) {
        abandon(lastMessage(), lastCode());
    }

    constexpr std::size_t chunk = std::size_t{64} * 1024;
    for (std::size_t offset = 0; offset < pdf.size(); offset += chunk) {
        const std::size_t length = std::min(chunk, pdf.size() - offset);
        if (cupsWriteRequestData(http, reinterpret_cast<const char*>(pdf.data() + offset), length) !=
            HTTP_STATUS_CONTINUE) {
            const std::string message = lastMessage();
            cupsFinishDestDocument(http, dest, info);
            abandon(message, errc::PrintTransfer);
        }
    }

    if (cupsFinishDestDocument(http, dest, info) != IPP_STATUS_OK) {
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
                      int copies, const PaperSize& paper, Sides sides) override {
            return cups::submitPdf(printer, pdf, title, copies, paper, sides);
        }
    };
    static Scheduler scheduler;
    return scheduler;
}

}  // namespace moravel::cups
