// JPEG files through libjpeg (IJG API).

#include "view/image_writers.h"

#include <cstdio>
#include <csetjmp>
#include <memory>

#include <jpeglib.h>

namespace corvenna {

// Returned as the error of WriteJpeg when every quality fails.
const char* const JpegFailedText = "Error creating JPG-file. Please try another resolution (dpi).";

namespace {

struct TJpegError {
    // First member, so the jpeg_error_mgr pointer in info->err can be cast back to the whole
    // struct.
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
};

[[noreturn]] void OnJpegError(j_common_ptr info)
{
    // libjpeg's error_exit must not return: this jumps back to the setjmp in WriteJpegAt, which
    // cleans up and returns nothing.
    std::longjmp(reinterpret_cast<TJpegError*>(info->err)->Jump, 1);
}

// Warnings and traces are dropped instead of printed.
void IgnoreMessage(j_common_ptr) {}

// Compressed bytes go straight into a string, in chunks.
struct TStringDestination {
    // First member, so Destination can cast info->dest back to the whole struct.
    jpeg_destination_mgr Manager;
    std::string* Out;
    JOCTET Chunk[65536];
};

TStringDestination& Destination(j_compress_ptr info) { return *reinterpret_cast<TStringDestination*>(info->dest); }

void StartChunk(j_compress_ptr info)
{
    TStringDestination& d = Destination(info);
    d.Manager.next_output_byte = d.Chunk;
    d.Manager.free_in_buffer = sizeof d.Chunk;
}

boolean ChunkFull(j_compress_ptr info)
{
    TStringDestination& d = Destination(info);
    // libjpeg calls this only when the whole chunk is full, so all of it is appended; TRUE means
    // output goes on without suspending.
    d.Out->append(reinterpret_cast<const char*>(d.Chunk), sizeof d.Chunk);
    StartChunk(info);
    return TRUE;
}

void LastChunk(j_compress_ptr info)
{
    TStringDestination& d = Destination(info);
    // Only the used part of the last chunk: its size less the bytes still free.
    d.Out->append(reinterpret_cast<const char*>(d.Chunk), sizeof d.Chunk - d.Manager.free_in_buffer);
}

} // namespace

std::optional<std::string> WriteJpegAt(const QImage& source, int quality)
{
    // Three bytes per pixel in R, G, B order, matching input_components 3 and JCS_RGB, so
    // scanlines are passed as they are.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    if (image.isNull() || image.width() > JPEG_MAX_DIMENSION || image.height() > JPEG_MAX_DIMENSION)
        return std::nullopt;
    jpeg_compress_struct info{};
    TJpegError err{};
    info.err = jpeg_std_error(&err.Manager);
    err.Manager.error_exit = OnJpegError;
    err.Manager.output_message = IgnoreMessage;
    std::string bytes;
    auto dest = std::make_unique<TStringDestination>();
    dest->Out = &bytes;
    dest->Manager.init_destination = StartChunk;
    dest->Manager.empty_output_buffer = ChunkFull;
    dest->Manager.term_destination = LastChunk;
    // Nonzero only after OnJpegError jumped here.
    if (setjmp(err.Jump)) {
        jpeg_destroy_compress(&info);
        return std::nullopt;
    }
    jpeg_create_compress(&info);
    info.dest = &dest->Manager;
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Defaults depend on in_color_space, so it is set first; quality comes after the defaults,
    // which would reset it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Dots per metre back to dpi, rounded: 11811 gives 300.
    const int dpi = int(image.dotsPerMeterX() * 0.0254 + 0.5);
    if (dpi > 0 && dpi < 65536) {
        // Density unit 1 means dots per inch in the JFIF header.
        info.density_unit = 1;
        info.X_density = UINT16(dpi);
        info.Y_density = UINT16(dpi);
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Finishing calls LastChunk, which appends the remaining bytes.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return bytes;
}

std::optional<std::string> WriteJpeg(const QImage& image, QString* error, const TJpegAttempt& attempt)
{
    // The first quality that succeeds wins; attempt can be replaced, WriteJpegAt by default.
    for (int quality : {100, 90, 80})
        if (auto bytes = attempt(image, quality))
            return bytes;
    if (error)
        *error = QString::fromLatin1(JpegFailedText);
    return std::nullopt;
}

} // namespace corvenna
