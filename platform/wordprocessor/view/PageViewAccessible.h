#pragma once

namespace wordprocessor {

// Makes every page view known to assistive technology as a document whose
// text, in reading order, is the engine's, and whose selection is the user's
// selection or the current match. Once per process; later calls do nothing.
void installPageViewAccessibility();

}  // namespace wordprocessor
