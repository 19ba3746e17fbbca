#pragma once

#include "platform/resources/MemoryStream.h"

namespace mainwindow {

// Writes the container stream for `document` into `out` from its start: the
// 12-byte header (signature, content draw aspect, data size) and then the
// document's bytes unchanged; leaves `out` positioned at 0 for loading.
void WriteContainerStream(resources::Stream& document, resources::MemoryStream& out);

inline constexpr std::uint32_t DrawAspectContent = 1;

}  // namespace mainwindow
