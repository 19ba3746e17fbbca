/*
 * Installs, once per thread, a password callback that always declines, and recognises the IPP
 * statuses that mean a request was refused for lack of credentials.
 */
#include "platform/cups/NoPasswordPrompt.h"

#include <cups/cups.h>

namespace moravel::cups {

void refusePasswordPrompts() {
    thread_local bool installed = false;
    if (installed)
        return;
    cupsSetPasswordCB2([](const char*, http_t*, const char*, const char*, void*) -> const char* { return nullptr; },
                       nullptr);
    installed = true;
}

bool askedForPassword(int status) {
    return status == IPP_STATUS_ERROR_NOT_AUTHENTICATED || status == IPP_STATUS_ERROR_NOT_AUTHORIZED ||
           status == IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED;
}

}  // namespace moravel::cups
