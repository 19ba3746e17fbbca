#pragma once

namespace moravel::cups {

// A queue that wants a user name and password would make libcups ask for
// them on the terminal: a window started from a menu has none, and one
// started from a terminal would hang on a prompt nobody sees. The program
// asks for no password at all; CUPS then refuses the request, and the refusal
// is reported like any other. libcups keeps the callback per thread, so every
// entry point calls this first; it costs a flag test after the first time.
void refusePasswordPrompts();

// Whether `status` (an ipp_status_t) means the request needed a password.
bool askedForPassword(int status);

}  // namespace moravel::cups
