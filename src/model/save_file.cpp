/*
 * SaveBytes stats the path and picks a route: a missing path or a regular file goes through
 * QSaveFile, which replaces the target only on commit, while any other existing node except a
 * directory is opened without creation and filled by WriteAllTo. Each failure returns false, with
 * a message in the optional error string.
 */
#include "model/save_file.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvenna {

namespace {

QString SystemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

bool SaveRegular(const QString& path, std::string_view bytes, QString* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        SetError(error, f.errorString());
        return false;
    }
    // A short write counts as a failure, and cancelWriting drops the temporary file so the target
    // stays as it was.
    if (f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
        SetError(error, f.errorString());
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        SetError(error, f.errorString());
        return false;
    }
    return true;
}

bool SaveSpecial(const QByteArray& native, std::string_view bytes, QString* error)
{
    // No O_CREAT: the node exists, and if it vanished meanwhile nothing new
    // is made in its place.
    const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        SetError(error, SystemError(errno));
        return false;
    }
    bool ok = WriteAllTo(fd, bytes, error);
    // A close error is reported only when the writes succeeded, so the first error's message is
    // the one kept.
    if (::close(fd) != 0 && ok) {
        SetError(error, SystemError(errno));
        ok = false;
    }
    return ok;
}

} // namespace

bool WriteAllTo(int fd, std::string_view bytes, QString* error)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            SetError(error, SystemError(errno));
            return false;
        }
        // A write that returns zero bytes would repeat forever, so it is reported as EIO instead.
        if (n == 0) {
            SetError(error, SystemError(EIO));
            return false;
        }
        done += size_t(n);
    }
    return true;
}

bool SaveBytes(const QString& path, std::string_view bytes, QString* error)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // stat follows symlinks: what matters is the node the path finally names.
    if (::stat(native.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) {
            SetError(error, SystemError(EISDIR));
            return false;
        }
        return SaveSpecial(native, bytes, error);
    }
    // A failed stat also lands here, such as for a path that does not exist yet, and QSaveFile
    // then creates the file.
    return SaveRegular(path, bytes, error);
}

} // namespace corvenna
