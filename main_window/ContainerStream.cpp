#include "main_window/ContainerStream.h"

#include <array>

#include "platform/ole/OleContainer.h"

namespace mainwindow {
namespace {
void writeLittleEndian32(resources::Stream& out, std::uint32_t value) {
    const std::array<std::uint8_t, 4> bytes{std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
                                            std::uint8_t(value >> 24)};
    out.write(bytes);
}
}  // namespace

void WriteContainerStream(resources::Stream& document, resources::MemoryStream& out) {
    out.setPosition(0);
    writeLittleEndian32(out, ole::TOleContainer::StreamSignature);
    writeLittleEndian32(out, DrawAspectContent);
    writeLittleEndian32(out, static_cast<std::uint32_t>(document.size()));
    out.copyFrom(document);
    out.setPosition(0);
}

}  // namespace mainwindow
