#pragma once
// Little-endian byte writer and bounds-checked reader for the binary file formats.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvenna {

inline void PutU16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
inline void PutU32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); p[2] = uint8_t(v >> 16); p[3] = uint8_t(v >> 24);
}
inline void PutI16(uint8_t* p, int16_t v) { PutU16(p, uint16_t(v)); }
inline void PutI32(uint8_t* p, int32_t v) { PutU32(p, uint32_t(v)); }
inline void PutF32(uint8_t* p, float v) { uint32_t u; std::memcpy(&u, &v, 4); PutU32(p, u); }
inline void PutF64(uint8_t* p, double v) {
    uint64_t u; std::memcpy(&u, &v, 8);
    PutU32(p, uint32_t(u)); PutU32(p + 4, uint32_t(u >> 32));
}
inline uint16_t GetU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t GetU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline int16_t GetI16(const uint8_t* p) { return int16_t(GetU16(p)); }
inline int32_t GetI32(const uint8_t* p) { return int32_t(GetU32(p)); }
inline float GetF32(const uint8_t* p) { uint32_t u = GetU32(p); float f; std::memcpy(&f, &u, 4); return f; }
inline double GetF64(const uint8_t* p) {
    uint64_t u = uint64_t(GetU32(p)) | (uint64_t(GetU32(p + 4)) << 32);
    double d; std::memcpy(&d, &u, 8); return d;
}

class ByteWriter {
public:
    void U8(uint8_t v) { buf_.push_back(v); }
    void I16(int16_t v) { uint8_t b[2]; PutI16(b, v); Raw(b, 2); }
    void U32(uint32_t v) { uint8_t b[4]; PutU32(b, v); Raw(b, 4); }
    void I32(int32_t v) { uint8_t b[4]; PutI32(b, v); Raw(b, 4); }
    void F32(float v) { uint8_t b[4]; PutF32(b, v); Raw(b, 4); }
    void F64(double v) { uint8_t b[8]; PutF64(b, v); Raw(b, 8); }
    void Raw(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        buf_.insert(buf_.end(), b, b + n);
    }
    // Short string of capacity n: length byte, then n bytes (text cut to n, rest zero).
    void ShortString(const std::string& s, size_t n) {
        size_t len = s.size() < n ? s.size() : n;
        U8(uint8_t(len));
        Raw(s.data(), len);
        buf_.insert(buf_.end(), n - len, 0);
    }
    // Long string: i32 count then the bytes, cut to maxLen.
    void LongString(const std::string& s, size_t maxLen) {
        size_t len = s.size() < maxLen ? s.size() : maxLen;
        I32(int32_t(len));
        Raw(s.data(), len);
    }
    const std::vector<uint8_t>& Data() const { return buf_; }
    std::vector<uint8_t>& Data() { return buf_; }
    size_t Size() const { return buf_.size(); }
    void Reserve(size_t n) { buf_.reserve(n); }

private:
    std::vector<uint8_t> buf_;
};

// Thrown by ByteReader when the data run out; the message is a one-line reason.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where a streaming ByteReader gets its bytes: fills into with up to n bytes
// and returns how many it gave (0 at the end of the data or on an error).
using ByteSource = std::function<size_t(uint8_t* into, size_t n)>;

class ByteReader {
public:
    // Bytes already in memory.
    ByteReader(const uint8_t* data, size_t size) : base_(data), size_(size), windowLen_(size) {}
    // size bytes drawn from source as they are needed: only a small window of
    // them is held at a time, so a count can be checked against the size
    // before anything is read or allocated for it.
    ByteReader(ByteSource source, uint64_t size) : size_(size), source_(std::move(source)) {}

    uint64_t Pos() const { return pos_; }
    uint64_t Remaining() const { return size_ - pos_; }
    bool AtEnd() const { return pos_ >= size_; }

    // The n bytes at the position; valid until the next read.
    const uint8_t* Take(size_t n, const char* what) {
        if (n > Remaining())
            throw FormatError(std::string("the file ends inside ") + what);
        if (pos_ + n > windowStart_ + windowLen_)
            Fill(n);
        const uint8_t* r = base_ + (pos_ - windowStart_);
        pos_ += n;
        return r;
    }
    uint8_t U8(const char* what) { return *Take(1, what); }
    int16_t I16(const char* what) { return GetI16(Take(2, what)); }
    uint32_t U32(const char* what) { return GetU32(Take(4, what)); }
    int32_t I32(const char* what) { return GetI32(Take(4, what)); }
    float F32(const char* what) { return GetF32(Take(4, what)); }

    // A count that must be non-negative and whose items (each at least
    // minItemBytes long) must fit into what is left of the data.
    size_t Count(int64_t n, size_t minItemBytes, const char* what) {
        if (n < 0)
            throw FormatError(std::string(what) + " is negative");
        if (minItemBytes > 0 && uint64_t(n) > Remaining() / minItemBytes)
            throw FormatError(std::string(what) + " runs past the end of the file");
        return size_t(n);
    }
    std::string ShortString(size_t n, const char* what) {
        const uint8_t* b = Take(n + 1, what);
        size_t len = b[0];
        if (len > n)
            throw FormatError(std::string("the length of ") + what + " is too large");
        return std::string(reinterpret_cast<const char*>(b + 1), len);
    }
    std::string LongString(size_t maxLen, const char* what) {
        int32_t n = I32(what);
        if (n < 0)
            throw FormatError(std::string("the length of ") + what + " is negative");
        if (size_t(n) > maxLen)
            throw FormatError(std::string("the length of ") + what + " is too large");
        const uint8_t* b = Take(size_t(n), what);
        return std::string(reinterpret_cast<const char*>(b), size_t(n));
    }

private:
    // Makes the window hold the n bytes at the position, reading ahead a
    // chunk so that small reads do not each go to the source.
    void Fill(size_t n) {
        if (!source_)
            throw FormatError("the data end early"); // cannot happen: Remaining() covers memory
        constexpr size_t Chunk = 64 * 1024;
        const size_t keep = size_t(windowStart_ + windowLen_ - pos_);
        const size_t want = size_t(std::min<uint64_t>(std::max(n, Chunk), Remaining()));
        if (window_.size() < want)
            window_.resize(want);
        if (keep > 0)
            std::memmove(window_.data(), window_.data() + (pos_ - windowStart_), keep);
        windowStart_ = pos_;
        windowLen_ = keep;
        while (windowLen_ < want) {
            const size_t got = source_(window_.data() + windowLen_, want - windowLen_);
            if (got == 0)
                break;
            windowLen_ += got;
        }
        base_ = window_.data();
        if (windowLen_ < n)
            throw FormatError("the file changed while it was read");
    }

    const uint8_t* base_ = nullptr; // the window's first byte
    uint64_t size_;
    uint64_t pos_ = 0;
    uint64_t windowStart_ = 0;       // position of base_[0]
    uint64_t windowLen_ = 0;
    ByteSource source_;
    std::vector<uint8_t> window_;
};

} // namespace corvenna
