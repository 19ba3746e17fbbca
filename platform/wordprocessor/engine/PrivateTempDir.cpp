/*
 * Makes a temporary folder through QTemporaryDir and writes new files into it. Every failure
 * becomes an AutomationError that carries a fixed message for the user and the system's reason as
 * the detail. The folder lives as long as dir_ does. remove() destroys it early, along with its
 * contents, and empties path().
 */
#include "platform/wordprocessor/engine/PrivateTempDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ole/AutomationError.h"

namespace wordprocessor {
namespace {

// The system's reason is for the details: it is in the desktop's language.
[[noreturn]] void fail(const char* what, const QString& reason) {
    throw ole::AutomationError(ole::E_FAIL, std::string(what) + ": на диске нет места или папка недоступна",
                               reason.toStdString());
}

}  // namespace

PrivateTempDir::PrivateTempDir()
    : dir_(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/moravel-XXXXXX"))) {
    if (!dir_->isValid())  // QTemporaryDir makes it 0700
        fail("Не удалось создать временную папку", dir_->errorString());
    // encodeName gives the bytes the file system uses for the name. writePrivateFile turns them
    // back with decodeName.
    path_ = QFile::encodeName(dir_->path()).toStdString();
}

PrivateTempDir::~PrivateTempDir() = default;

void PrivateTempDir::remove() {
    // Destroying the QTemporaryDir deletes the folder and everything in it. After this, path()
    // returns an empty string.
    dir_.reset();
    path_.clear();
}

void writePrivateFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    QFile file(QFile::decodeName(path.c_str()));
    // Because of NewOnly, the open fails when the file already exists. Permissions are narrowed to
    // owner read and write right after the file is created. A short write or a failed flush also
    // raises the error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.flush())
        fail("Не удалось записать временный файл", file.errorString());
}

}  // namespace wordprocessor
