#pragma once

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
extern "C" void AnnotateIgnoreWritesBegin(const char* file, int line);
extern "C" void AnnotateIgnoreWritesEnd(const char* file, int line);
#endif

namespace wordprocessor {

// What one thread hands to another through a call queued on Qt's event loop
// is ordered by Qt's own locks, which ThreadSanitizer cannot see, as Qt is not
// built with it: it would report every such hand-over as a race. In a build
// with it, this tells it of the ordering; otherwise it is nothing.
//
// The sending thread keeps one for the queuing call: what it wrote before
// is seen by the receiver once the receiver calls received() with the same
// token, and the queued call's own copy of what it carries, made inside the
// queuing, is read only after that.
class QueuedHandOver {
public:
    explicit QueuedHandOver([[maybe_unused]] const void* token) {
#if defined(__SANITIZE_THREAD__)
        __tsan_release(const_cast<void*>(token));
        AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
#endif
    }
    // NOLINTNEXTLINE(modernize-use-equals-default): empty only without ThreadSanitizer
    ~QueuedHandOver() {
#if defined(__SANITIZE_THREAD__)
        AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
#endif
    }
    QueuedHandOver(const QueuedHandOver&) = delete;
    QueuedHandOver& operator=(const QueuedHandOver&) = delete;

    // First thing in the queued call, on the receiving thread.
    static void received([[maybe_unused]] const void* token) {
#if defined(__SANITIZE_THREAD__)
        __tsan_acquire(const_cast<void*>(token));
#endif
    }
};

}  // namespace wordprocessor
