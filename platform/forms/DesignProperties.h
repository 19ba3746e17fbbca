#pragma once

class QWidget;

namespace forms {

// Realises the design-time properties that Qt's widgets lack, read from the
// dynamic properties that a form resource sets on its components:
//   Align        alNone | alTop | alBottom | alLeft | alRight | alClient
//   AutoSize     a label fits its text; a panel that is not client-aligned
//                fits its children (VCL semantics: alClient wins)
//   FontHeight   negative = pixel height of the font, as designed at 96 dpi
//   BorderIcons  "[]" = a caption bar without system menu or buttons
//   BorderStyle  bsSingle = fixed size; bsSizeable = resizable
//   Default      the push button that Enter activates
// Position is applied when the form is shown (see TForm).
void ApplyDesignProperties(QWidget* form);

// Re-lays out the aligned children of `parent` within its client area.
void RealignChildren(QWidget* parent);

}  // namespace forms
