#pragma once

#include <string>

#include <QString>
#include <QUrl>

namespace wordprocessor {

// The engine names every file, its profile included, by a file:// URL.
inline std::string fileUrl(const std::string& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path)).toEncoded().toStdString();
}

}  // namespace wordprocessor
