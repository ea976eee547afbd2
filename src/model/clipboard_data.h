#pragma once
// The program's clipboard as bytes, so that another Corvenna window (or
// another running Corvenna) can paste what this one copied. The objects are
// carried in the layout file's own encoding and read back through its
// checked reader, so a damaged or foreign payload is refused, never half used.

#include "model/clipboard.h"

#include <cstdint>
#include <vector>

namespace corvenna {

// The MIME type under which the objects travel on the system clipboard.
inline constexpr const char* ClipboardObjectsMime = "application/x-corvenna-objects";

// stamp: when the clipboard was filled (milliseconds since the epoch); the
// reader uses it to tell which of two clipboards is the newer. Nothing when
// the objects hold what the reader refuses: they could not be pasted back.
std::vector<uint8_t> EncodeClipboard(TClipboard& clip, int64_t stamp);
// The stamp of an encoded clipboard from its header alone; -1 when the bytes
// are not one.
int64_t EncodedClipboardStamp(const uint8_t* data, size_t size);
// Replaces clip with the decoded objects and returns true; on a damaged
// payload returns false and leaves clip untouched.
bool DecodeClipboard(const uint8_t* data, size_t size, TClipboard& clip, int64_t* stamp = nullptr);

} // namespace corvenna
