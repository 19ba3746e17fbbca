/*
 * RAII owners for the libcups C handles that this folder's functions use. Each one releases its
 * handle with the matching CUPS call when it goes out of scope, so a function can throw at any
 * point without leaking. DestArray and Options cannot be copied. Options can be moved out of a
 * function but not move-assigned. namedDest turns a "queue/instance" name into an owned Dest,
 * which is empty when the scheduler gives nothing.
 */
#pragma once

#include <cups/cups.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <utility>

// Owners of the CUPS library's C handles, shared by the files of this folder.
namespace moravel::cups {

// An array from cupsGetDests2 must go back to cupsFreeDests with its count.
class DestArray {
public:
    explicit DestArray(http_t* http) { count_ = cupsGetDests2(http, &dests_); }
    ~DestArray() { cupsFreeDests(count_, dests_); }
    DestArray(const DestArray&) = delete;
    DestArray& operator=(const DestArray&) = delete;

    // A negative count from cupsGetDests2 is clamped to zero, so the span is empty rather than
    // enormous.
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
    // The source is left with null and zero, so its destructor frees nothing; this is what lets
    // jobOptions return an Options by value.
    Options(Options&& other) noexcept
        : options_(std::exchange(other.options_, nullptr)), count_(std::exchange(other.count_, 0)) {}
    Options& operator=(Options&&) = delete;

    void add(const char* name, const std::string& value) {
        // cupsAddOption may reallocate the array and returns the new count, so both fields are
        // updated together.
        count_ = cupsAddOption(name, value.c_str(), count_, &options_);
    }
    int count() const { return count_; }
    cups_option_t* data() const { return options_; }
    std::span<const cups_option_t> items() const { return {options_, static_cast<std::size_t>(count_)}; }

private:
    cups_option_t* options_ = nullptr;
    int count_ = 0;
};

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpCloser>;

// "queue/instance" apart.
inline std::pair<std::string, std::string> splitInstance(const std::string& name) {
    const auto slash = name.find('/');
    if (slash == std::string::npos)
        return {name, {}};
    // Only the first slash splits: "lab/grey/x" gives queue "lab" and instance "grey/x".
    return {name.substr(0, slash), name.substr(slash + 1)};
}

inline Dest namedDest(http_t* http, const std::string& name) {
    const auto [queue, instance] = splitInstance(name);
    // An empty instance is passed as null, so the queue itself is asked for rather than an
    // instance named "".
    return Dest(cupsGetNamedDest(http, queue.c_str(), instance.empty() ? nullptr : instance.c_str()));
}

}  // namespace moravel::cups
