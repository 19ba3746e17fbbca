/*
 * Wraps a document's bytes in a container stream held in memory, ready for loading from its start.
 */
#include "main_window/ContainerStream.h"

#include "platform/ole/ContainerStreamFormat.h"

namespace mainwindow {

void WriteContainerStream(resources::Stream& document, resources::MemoryStream& out) {
    // Rewinds first, so the header is written at the start whatever position `out` was left at.
    out.setPosition(0);
    ole::writeContainerStreamHeader(out, DrawAspectContent, static_cast<std::uint32_t>(document.size()));
    out.copyFrom(document);
    out.setPosition(0);
}

}  // namespace mainwindow
