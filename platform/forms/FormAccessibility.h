#pragma once

namespace forms {

// Makes forms known to assistive technology as what they are: the main form
// a frame, every other form a dialog. Once per process; later calls do nothing.
void InstallFormAccessibility();

}  // namespace forms
