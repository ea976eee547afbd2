#pragma once
// A file opened for reading as the file readers need it: only a regular file
// is taken (a pipe or a device would block or never end), its size is known
// before anything is read, and it is read piece by piece.

#include <QString>

#include <cstdint>
#include <string>

namespace corvenna {

class TInputFile {
public:
    TInputFile() = default;
    ~TInputFile();
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    // False, with the reason ("the file does not exist", "it is not a
    // regular file", ...), when path cannot be read as a regular file. Never
    // waits for a writer, as opening a named pipe would.
    bool Open(const QString& path, std::string& why);
    uint64_t Size() const { return Size_; }
    // Up to n bytes from the current position; 0 at the end or on an error.
    size_t Read(uint8_t* into, size_t n);
    // Back to the first byte.
    bool Rewind();

private:
    int Fd_ = -1;
    uint64_t Size_ = 0;
};

} // namespace corvenna
