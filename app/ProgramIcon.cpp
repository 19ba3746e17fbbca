/*
 * Builds one icon from the embedded images at five sizes, 16 to 256.
 */
#include "app/ProgramIcon.h"

namespace app {

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/moravel-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace app
