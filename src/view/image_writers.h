#pragma once
// File writers of the image export. Each returns the whole file, or nothing
// with the reason in error.

#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace corvenna {

// A Windows bitmap: 1 bit per pixel for a Format_Mono image (colour table
// entry 0 black, 1 white), 24 bits per pixel otherwise.
std::string WriteBmp(const QImage& image);

// A GIF of at most 256 colours: the image's own colours when it has so few,
// else a reduced table.
std::optional<std::string> WriteGif(const QImage& image, QString* error = nullptr);

// One attempt at a fixed quality (1..100).
std::optional<std::string> WriteJpegAt(const QImage& image, int quality);
using TJpegAttempt = std::function<std::optional<std::string>(const QImage&, int quality)>;
// A JPEG at quality 100, else 90, else 80; when all three fail, nothing and
// JpegFailedText in error.
extern const char* const JpegFailedText;
std::optional<std::string> WriteJpeg(const QImage& image, QString* error = nullptr,
                                     const TJpegAttempt& attempt = WriteJpegAt);

} // namespace corvenna
