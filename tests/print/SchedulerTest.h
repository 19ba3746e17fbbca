#pragma once

#include <cups/cups.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/cups/PaperSize.h"
#include "tests/support/ReadFile.h"

// Helpers for tests that run inside with-scheduler.sh.
namespace moravel::printing::testing {

inline std::string testbedPath(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

using testing_support::readFile;

inline const moravel::cups::PaperSize A4{21000, 29700};

// Every job the scheduler has seen on `printer` (on any printer when null),
// finished or not.
inline int jobCount(const char* printer = nullptr) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, printer, 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    return count;
}

// The jobs on `printer` not yet done.
inline int activeJobs(const char* printer) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, printer, 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(count, jobs);
    return count;
}

// A job's attribute as the scheduler keeps it, the way an administrator's
// tools read it back over IPP: "(none)" when the job has none.
inline std::string jobAttribute(int jobId, const char* name) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, name);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    std::string value = "(none)";
    if (ipp_attribute_t* attribute = response ? ippFindAttribute(response, name, IPP_TAG_ZERO) : nullptr) {
        char text[256] = {};
        ippAttributeString(attribute, text, sizeof text);
        value = text;
    }
    ippDelete(response);
    return value;
}

// The PDFs the capture queue has written into `folder` so far.
inline std::set<std::filesystem::path> capturedFiles(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".pdf")
            files.insert(entry.path());
    return files;
}

// Polls until a file shows up; the print system works in its own time, so
// this is a bounded wait and never a statement about speed.
inline std::optional<std::filesystem::path> waitForFile(const std::filesystem::path& path,
                                                        std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(path))
            return path;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

}  // namespace moravel::printing::testing
