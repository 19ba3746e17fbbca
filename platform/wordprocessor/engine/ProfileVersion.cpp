#include "platform/wordprocessor/engine/ProfileVersion.h"

#include <cstring>
#include <filesystem>
#include <sstream>

#include "platform/wordprocessor/engine/FileContents.h"

namespace fs = std::filesystem;

namespace wordprocessor {
namespace {

constexpr const char* kSettingsFile = "user/registrymodifications.xcu";
constexpr const char* kLastVersionProp = "oor:name=\"ooSetupLastVersion\"";
constexpr const char* kItemsEnd = "</oor:items>";
constexpr const char* kEmptySettings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "</oor:items>\n";

std::string lastVersionItem(const std::string& version) {
    return "<item oor:path=\"/org.openoffice.Setup/Product\"><prop " + std::string(kLastVersionProp) +
           " oor:op=\"fuse\"><value>" + version + "</value></prop></item>\n";
}

}  // namespace

std::string officeVersion(const std::string& programDir) {
    const std::string data = fileContents(fs::path(programDir).parent_path() / "share/registry/main.xcd");
    // The schema declares the property with a type and no value; the data
    // that follows gives it one.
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
    const std::string text = fs::exists(settings, ec) ? fileContents(settings) : kEmptySettings;
    const std::size_t itemsEnd = text.rfind(kItemsEnd);
    // Settings the office could not read itself are its own to repair.
    if (itemsEnd == std::string::npos)
        return false;

    // The office writes one item to a line.
    std::istringstream lines(text.substr(0, itemsEnd));
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.find(kLastVersionProp) == std::string::npos)
            kept += line + '\n';
    const std::string updated = kept + lastVersionItem(version) + text.substr(itemsEnd);
    if (updated == text)
        return true;

    fs::create_directories(settings.parent_path(), ec);
    return !replaceFileContents(settings, updated);
}

void recordInstalledOfficeVersion(const std::string& profileDir, const std::string& programDir) {
    if (fileContents(fs::path(profileDir) / kSettingsFile).find(kLastVersionProp) == std::string::npos)
        recordOfficeVersion(profileDir, officeVersion(programDir));
}

}  // namespace wordprocessor
