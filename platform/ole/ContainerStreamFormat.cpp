/*
 * Reads and writes the 12-byte header that precedes an embedded object's storage in a container
 * stream. readContainerStream checks the signature, takes the draw aspect and size, and then reads
 * exactly that many storage bytes. writeContainerStreamHeader writes only the header, so the
 * caller must follow it with storage of the stated size.
 */
#include "platform/ole/ContainerStreamFormat.h"

#include <array>

#include "platform/ole/AutomationError.h"
#include "platform/ole/LittleEndian.h"
#include "platform/resources/Stream.h"

namespace ole {

ContainedObject readContainerStream(resources::Stream& stream) {
    std::array<std::uint8_t, kContainerStreamHeaderSize> header;
    // A stream shorter than the header fails the same way as a wrong signature.
    if (stream.read(header) != header.size() ||
        loadLittleEndian<std::uint32_t>(header.data()) != kContainerStreamSignature)
        throw AutomationError(E_CONTAINER, "Invalid stream format");
    ContainedObject object;
    object.drawAspect = loadLittleEndian<std::uint32_t>(header.data() + 4);
    const std::uint32_t storageSize = loadLittleEndian<std::uint32_t>(header.data() + 8);
    // The size comes from the stream itself: check it before allocating for it.
    if (storageSize > stream.size() - stream.position())
        throw AutomationError(E_CONTAINER, "Invalid stream format: the object's data runs past the end of the stream");
    object.storage.resize(storageSize);
    stream.readExactly(object.storage);
    return object;
}

void writeContainerStreamHeader(resources::Stream& out, std::uint32_t drawAspect, std::uint32_t storageSize) {
    std::array<std::uint8_t, kContainerStreamHeaderSize> header;
    storeLittleEndian(header.data(), kContainerStreamSignature);
    storeLittleEndian(header.data() + 4, drawAspect);
    storeLittleEndian(header.data() + 8, storageSize);
    out.write(header);
}

}  // namespace ole
