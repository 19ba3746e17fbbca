#pragma once

#include <string>

namespace wordprocessor {

// The system's office, whose engine lays out and draws the documents.
inline constexpr const char* kOfficeProgramDir = "/usr/lib/libreoffice/program";

// Checks that an office installation exists at `programDir`; raises
// ole::AutomationError naming the folder when it does not.
void checkInstallation(const std::string& programDir);

// Tells one build of the office from another: a profile is made by one build
// and redone by the next. Built from the sizes and times of the files a
// package upgrade replaces, so that the same package gives the same text on
// every machine.
std::string installationFingerprint(const std::string& programDir);

}  // namespace wordprocessor
