#include "platform/wordprocessor/engine/ProfileVersion.h"

#include <filesystem>

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "platform/wordprocessor/engine/FileContents.h"

namespace fs = std::filesystem;

namespace wordprocessor {
namespace {

constexpr const char* kSettingsFile = "user/registrymodifications.xcu";
const QString kRegistryNs = QStringLiteral("http://openoffice.org/2001/registry");
const QString kLastVersion = QStringLiteral("ooSetupLastVersion");
constexpr const char* kEmptySettings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "</oor:items>\n";

QString nameOf(const QXmlStreamReader& xml) {
    return xml.attributes().value(kRegistryNs, QStringLiteral("name")).toString();
}

void writeLastVersionItem(QXmlStreamWriter& out, const std::string& version) {
    out.writeStartElement(kRegistryNs, QStringLiteral("item"));
    out.writeAttribute(kRegistryNs, QStringLiteral("path"), QStringLiteral("/org.openoffice.Setup/Product"));
    out.writeStartElement(QStringLiteral("prop"));
    out.writeAttribute(kRegistryNs, QStringLiteral("name"), kLastVersion);
    out.writeAttribute(kRegistryNs, QStringLiteral("op"), QStringLiteral("fuse"));
    out.writeTextElement(QStringLiteral("value"), QString::fromStdString(version));
    out.writeEndElement();
    out.writeEndElement();
}

bool isItem(const QXmlStreamReader& xml) { return xml.name() == QLatin1String("item"); }

// Which items (by their order) record a last version.
QSet<int> lastVersionItems(const QByteArray& settings) {
    QXmlStreamReader in(settings);
    QSet<int> found;
    int item = -1;
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement() && isItem(in))
            ++item;
        else if (in.isStartElement() && in.name() == QLatin1String("prop") && nameOf(in) == kLastVersion)
            found.insert(item);
    }
    return found;
}

// The settings with every item that records a last version left out and
// ours added at the end; empty when the settings are no registry the office
// could read itself (those are its own to repair).
QByteArray withLastVersion(const QByteArray& settings, const std::string& version) {
    const QSet<int> dropped = lastVersionItems(settings);
    QXmlStreamReader in(settings);
    QByteArray result;
    QXmlStreamWriter out(&result);
    int item = -1;
    bool dropping = false;
    bool sawItems = false;
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement() && isItem(in))
            dropping = dropped.contains(++item);
        if (in.isEndElement() && in.name() == QLatin1String("items")) {
            sawItems = true;
            writeLastVersionItem(out, version);
        }
        if (!dropping)
            out.writeCurrentToken(in);
        if (in.isEndElement() && isItem(in))
            dropping = false;
    }
    return in.hasError() || !sawItems ? QByteArray() : result;
}

}  // namespace

std::string officeVersion(const std::string& programDir) {
    QFile file(QFile::decodeName((fs::path(programDir).parent_path() / "share/registry/main.xcd").c_str()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The schema declares the property with a type and no value; the data
    // that follows gives it one.
    QXmlStreamReader xml(&file);
    bool inVersion = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("prop"))
            inVersion = nameOf(xml) == QLatin1String("ooSetupVersion");
        else if (xml.isEndElement() && xml.name() == QLatin1String("prop"))
            inVersion = false;
        else if (inVersion && xml.isStartElement() && xml.name() == QLatin1String("value"))
            return xml.readElementText().toStdString();
    }
    return {};
}

bool recordOfficeVersion(const std::string& profileDir, const std::string& version) {
    if (version.empty())
        return false;
    const fs::path settings = fs::path(profileDir) / kSettingsFile;
    std::error_code ec;
    const QByteArray text =
        QByteArray::fromStdString(fs::exists(settings, ec) ? fileContents(settings) : kEmptySettings);
    const QByteArray updated = withLastVersion(text, version);
    if (updated.isEmpty())
        return false;
    fs::create_directories(settings.parent_path(), ec);
    return replaceFileContents(settings, updated.toStdString()).empty();
}

void recordInstalledOfficeVersion(const std::string& profileDir, const std::string& programDir) {
    if (fileContents(fs::path(profileDir) / kSettingsFile).find("\"" + kLastVersion.toStdString() + "\"") ==
        std::string::npos)
        recordOfficeVersion(profileDir, officeVersion(programDir));
}

}  // namespace wordprocessor
