#include "platform/forms/DesignFonts.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstdlib>

namespace forms {

void ProvideDesignFonts() {
    if (std::getenv("FONTCONFIG_FILE"))
        return;
    const QString source = QStringLiteral("/usr/share/wine/fonts");
    const QStringList faces{QStringLiteral("tahoma.ttf"), QStringLiteral("tahomabd.ttf")};
    for (const QString& face : faces)
        if (!QFile::exists(source + QLatin1Char('/') + face))
            return;

    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString folder = cache + QStringLiteral("/moravel/fonts");
    if (!QDir().mkpath(folder + QStringLiteral("/faces")))
        return;
    for (const QString& face : faces) {
        const QString link = folder + QStringLiteral("/faces/") + face;
        if (!QFile::exists(link))
            QFile::link(source + QLatin1Char('/') + face, link);
    }
    const QString configPath = folder + QStringLiteral("/fonts.conf");
    const QByteArray config = QStringLiteral(
                                  "<?xml version=\"1.0\"?>\n"
                                  "<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                  "<fontconfig>\n"
                                  "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                                  "  <dir>%1/faces</dir>\n"
                                  // The small sizes carry bitmap strikes that the document
                                  // engine's own configuration turns off once it loads; off from
                                  // the start, the forms look the same before and after.
                                  "  <match target=\"font\">\n"
                                  "    <test name=\"family\"><string>Tahoma</string></test>\n"
                                  "    <edit name=\"embeddedbitmap\" mode=\"assign\"><bool>false</bool></edit>\n"
                                  "  </match>\n"
                                  "</fontconfig>\n")
                                  .arg(folder.toHtmlEscaped())
                                  .toUtf8();
    QFile file(configPath);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != config) {
        file.close();
        // Written beside and renamed into place: a second program starting at
        // the same moment reads either the old file or the new one, never half.
        QSaveFile out(configPath);
        if (!out.open(QIODevice::WriteOnly) || out.write(config) != config.size() || !out.commit())
            return;
    }
    setenv("FONTCONFIG_FILE", configPath.toLocal8Bit().constData(), 1);
}

}  // namespace forms
