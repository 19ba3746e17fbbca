/*
 * Finds a resource compiled in as a Qt resource and wraps its bytes in a read-only stream without
 * copying them; writes always raise.
 */
#include "platform/resources/ResourceStream.h"

#include <QDir>
#include <QResource>
#include <algorithm>

#include "platform/errors/Error.h"

namespace resources {

std::optional<ResourceStream> ResourceStream::find(std::string_view name, int type, int language) {
    // For example, RT_RCDATA (10) with LANG_RUSSIAN (1049) gives the folder ":/resources/10/1049".
    const QString folder = QStringLiteral(":/resources/%1/%2").arg(type).arg(language);
    const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    const QStringList entries = QDir(folder).entryList(QDir::Files);
    // The first entry equal to the name, ignoring case, is taken; a missing folder lists nothing
    // and so yields nullopt.
    const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString& entry) {
        return entry.compare(wanted, Qt::CaseInsensitive) == 0;
    });
    if (match == entries.end())
        return std::nullopt;

    const QResource resource(folder + QLatin1Char('/') + *match);
    // A compressed resource's data() holds the compressed bytes, which cannot back the stream's
    // span.
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        throw moravel::Error(moravel::errc::Resource,
                             "Resource " + match->toStdString() + " is stored compressed and cannot be read in place");
    // The resource's bytes live in the executable image for the life of the process.
    return ResourceStream(
        {reinterpret_cast<const std::uint8_t*>(resource.data()), static_cast<std::size_t>(resource.size())});
}

void ResourceStream::write(std::span<const std::uint8_t>) {
    throw moravel::Error(moravel::errc::Stream, "Stream write error: a resource stream is read-only");
}

}  // namespace resources
