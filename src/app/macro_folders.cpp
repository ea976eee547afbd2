#include "app/macro_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace corvenna {

QString InstalledMacroLibrary(const QString& programDir)
{
    return QDir::cleanPath(QDir(programDir).filePath(QStringLiteral("../share/corvenna/macros")));
}

QString DefaultMacroRoot(const QString& programDir)
{
    const QString beside = QDir(programDir).filePath(QStringLiteral("Makros"));
    if (QFileInfo(beside).isDir())
        return beside;
    const QString installed = InstalledMacroLibrary(programDir);
    if (QFileInfo(installed).isDir())
        return installed;
    return beside;
}

QString UserMacroFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("Makros"));
}

QString WritableMacroFolder(const QString& wanted, const QString& userFolder)
{
    const QFileInfo w(wanted);
    if (!wanted.isEmpty() && w.isDir() && w.isWritable())
        return wanted;
    if (userFolder.isEmpty() || !QDir().mkpath(userFolder))
        return QString();
    return userFolder;
}

} // namespace corvenna
