#include "model/input_file.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvenna {

TInputFile::~TInputFile()
{
    if (Fd_ >= 0)
        ::close(Fd_);
}

bool TInputFile::Open(const QString& path, std::string& why)
{
    const QByteArray native = QFile::encodeName(path);
    // Non-blocking, so that a named pipe without a writer does not hold the
    // open; the type is then taken from the open file itself, not from a
    // name that could be swapped in between.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        why = errno == ENOENT ? "the file does not exist" : "the file cannot be opened";
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "it is not a regular file";
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    Fd_ = fd;
    Size_ = uint64_t(st.st_size);
    return true;
}

size_t TInputFile::Read(uint8_t* into, size_t n)
{
    for (;;) {
        const ssize_t got = ::read(Fd_, into, n);
        if (got >= 0)
            return size_t(got);
        if (errno != EINTR)
            return 0;
    }
}

bool TInputFile::Rewind() { return ::lseek(Fd_, 0, SEEK_SET) == 0; }

} // namespace corvenna
