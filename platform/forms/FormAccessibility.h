#pragma once

namespace forms {

// Makes forms known to assistive technology as what they are: the main form
// a frame, every other form a dialog; and has a combo box with an empty list
// say so («пусто»). Once per process; later calls do nothing.
void InstallFormAccessibility();

}  // namespace forms
