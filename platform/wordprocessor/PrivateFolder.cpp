/*
 * Makes a uniquely named folder in the first usable place among the temporary folder,
 * $XDG_RUNTIME_DIR and the user's cache. For each place it creates the parent path, then a
 * temporary directory inside it. The first success is kept on disk and returned, while each
 * failure is recorded with its reason. The recorded failures are logged if a later place succeeds,
 * or become the detail of the error if none does.
 */
#include "platform/wordprocessor/PrivateFolder.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/errors/Error.h"
#include "platform/log/Log.h"

namespace wordprocessor {

std::string makePrivateFolder() {
    // QDir::tempPath() is empty when TMPDIR names no folder; it is named as
    // given then, to be reported.
    const QString tmp = QDir::tempPath();
    QStringList places{tmp.isEmpty() ? qEnvironmentVariable("TMPDIR") : tmp};
    places.append(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    if (const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation); !cache.isEmpty())
        places.append(cache + QStringLiteral("/moravel"));
    QStringList failures;
    for (const QString& place : places) {
        // An unset or empty XDG_RUNTIME_DIR, or any relative value, is skipped without adding to
        // the failures.
        if (!place.startsWith(QLatin1Char('/')))
            continue;
        if (!QDir().mkpath(place)) {
            failures.append(place + QStringLiteral(": cannot be made"));
            continue;
        }
        QTemporaryDir folder(place + QStringLiteral("/moravel-XXXXXX"));
        if (folder.isValid()) {
            // Removed by the server, which also removes it on an abrupt end.
            folder.setAutoRemove(false);
            if (!failures.isEmpty())
                qCWarning(moravelEngine).noquote() << "private folder in" << place << "after:" << failures.join("; ");
            // The path is encoded as a local file name, so the std::string can be passed back to
            // POSIX calls unchanged.
            return QFile::encodeName(folder.path()).toStdString();
        }
        failures.append(place + QStringLiteral(": ") + folder.errorString());
    }
    // The user sees the message; the per-place reasons, one per line, go into the detail.
    throw moravel::Error(moravel::errc::PrivateFolder,
                         "Программе негде хранить временные файлы: ни временная папка, ни папка кэша "
                         "недоступны для записи. Освободите место на диске или проверьте переменную TMPDIR.",
                         failures.join(QLatin1Char('\n')).toStdString());
}

}  // namespace wordprocessor
