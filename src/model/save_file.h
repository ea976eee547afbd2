#pragma once
// Writing a finished file in one piece. A regular file (or a new one, or the
// regular file a symlink points at) is replaced through a temporary file
// beside it, so a failed write never leaves a half-written or lost file. A
// device, pipe or socket cannot be replaced that way without destroying it:
// it is written straight into, and its write errors are reported.

#include <QString>

#include <string_view>

namespace corvenna {

// False when the target could not be opened or written; error then says why.
bool SaveBytes(const QString& path, std::string_view bytes, QString* error = nullptr);

// Writes bytes to an open file descriptor (standard output, say) until all
// of it is written; false with the reason on the first error.
bool WriteAllTo(int fd, std::string_view bytes, QString* error = nullptr);

} // namespace corvenna
