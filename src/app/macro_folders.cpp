/*
 * Chooses folders for the macro library from the program folder, the installed starter library and
 * the user's config folder. DefaultMacroRoot picks the tree's root by testing them in a fixed
 * order, and WritableMacroFolder picks where a new macro is saved. Both use WritableDir, whose
 * optional writable callback replaces the file-system write test.
 */
#include "app/macro_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace corvenna {

namespace {

bool WritableDir(const QString& dir, const std::function<bool(const QString&)>& writable)
{
    const QFileInfo info(dir);
    if (!info.isDir())
        return false;
    // Without a callback the answer comes from QFileInfo::isWritable.
    return writable ? writable(dir) : info.isWritable();
}

} // namespace

QString InstalledMacroLibrary(const QString& programDir)
{
    // cleanPath folds the "..", so a program in /opt/x/bin gives /opt/x/share/corvenna/macros.
    return QDir::cleanPath(QDir(programDir).filePath(QStringLiteral("../share/corvenna/macros")));
}

QString UserMacroFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("Makros"));
}

QString DefaultMacroRoot(const QString& programDir, const QString& userFolder,
                         const std::function<bool(const QString&)>& writable)
{
    const QString beside = QDir(programDir).filePath(QStringLiteral("Makros"));
    if (QFileInfo(beside).isDir())
        return beside;
    const QString library = InstalledMacroLibrary(programDir);
    if (!QFileInfo(library).isDir())
        return beside;
    // The library is also returned when no user folder is given or it cannot be made.
    if (WritableDir(library, writable) || userFolder.isEmpty() || !QDir().mkpath(userFolder))
        return library;
    // exists() is false for a link whose target is gone, so the isSymLink test keeps such a link
    // too; the user folder is returned whether or not QFile::link succeeds.
    const QString link = QDir(userFolder).filePath(QLatin1String(LibraryLinkName));
    // A file or folder of that name made by the user is left alone.
    if (!QFileInfo(link).exists() && !QFileInfo(link).isSymLink())
        QFile::link(library, link);
    return userFolder;
}

QString WritableMacroFolder(const QString& wanted, const QString& userFolder,
                            const std::function<bool(const QString&)>& writable)
{
    if (!wanted.isEmpty() && WritableDir(wanted, writable))
        return wanted;
    // mkpath also succeeds when the folder already exists.
    if (userFolder.isEmpty() || !QDir().mkpath(userFolder))
        return QString();
    return userFolder;
}

} // namespace corvenna
