#include "platform/wordprocessor/engine/ProfileVersion.h"

#include <cstring>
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

// The office writes and reads the file by its qualified names ("oor:path"),
// with the one namespace declared on the root; they are copied as they are,
// so that the writer does not invent prefixes of its own.
void copyToken(const QXmlStreamReader& in, QXmlStreamWriter& out) {
    if (!in.isStartElement()) {
        out.writeCurrentToken(in);
        if (in.isStartDocument())
            out.writeCharacters(QStringLiteral("\n"));
        return;
    }
    out.writeStartElement(in.qualifiedName().toString());
    for (const QXmlStreamNamespaceDeclaration& ns : in.namespaceDeclarations())
        out.writeAttribute(QStringLiteral("xmlns:") + ns.prefix().toString(), ns.namespaceUri().toString());
    for (const QXmlStreamAttribute& attribute : in.attributes())
        out.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
}

void writeLastVersionItem(QXmlStreamWriter& out, const std::string& version) {
    out.writeStartElement(QStringLiteral("item"));
    out.writeAttribute(QStringLiteral("oor:path"), QStringLiteral("/org.openoffice.Setup/Product"));
    out.writeStartElement(QStringLiteral("prop"));
    out.writeAttribute(QStringLiteral("oor:name"), kLastVersion);
    out.writeAttribute(QStringLiteral("oor:op"), QStringLiteral("fuse"));
    out.writeTextElement(QStringLiteral("value"), QString::fromStdString(version));
    out.writeEndElement();
    out.writeEndElement();
    out.writeCharacters(QStringLiteral("\n"));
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
    bool droppedLine = false;  // the line break after a dropped item goes with it
    bool sawItems = false;
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement() && isItem(in))
            dropping = dropped.contains(++item);
        if (in.isEndElement() && in.name() == QLatin1String("items")) {
            sawItems = true;
            writeLastVersionItem(out, version);
        }
        const bool skip = dropping || (droppedLine && in.isWhitespace());
        droppedLine = false;
        if (!skip)
            copyToken(in, out);
        if (dropping && in.isEndElement() && isItem(in)) {
            dropping = false;
            droppedLine = true;
        }
    }
    if (in.hasError() || !sawItems)
        return {};
    return result.endsWith('\n') ? result : result + '\n';
}

}  // namespace

std::string officeVersion(const std::string& programDir) {
    const std::string data = fileContents(fs::path(programDir).parent_path() / "share/registry/main.xcd");
    // The schema declares the property with a type and no value; the data
    // that follows gives it one. A search, not a parse: the file is several
    // megabytes, and only this one value is wanted.
    const std::string prop = "<prop oor:name=\"ooSetupVersion\">";
    for (std::size_t at = data.find(prop); at != std::string::npos; at = data.find(prop, at + 1)) {
        const std::size_t end = data.find("</prop>", at);
        const std::size_t value = data.find("<value>", at);
        if (value == std::string::npos || value > end)
            continue;
        const std::size_t begin = value + std::strlen("<value>");
        const std::size_t close = data.find("</value>", begin);
        if (close != std::string::npos && close < end)
            return data.substr(begin, close - begin);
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
