/*
 * Converts the board settings to and from the fixed 499-byte board record and derives the layer
 * view used by the visibility tests. Strings are stored as a length byte followed by a fixed
 * 200-byte area, so every field has a fixed offset. Bytes 0 to 3 are the object-list slot; they
 * are only ever written as zero and ignored on reading.
 */
#include "model/platine.h"

#include "model/bytes.h"

#include <algorithm>

namespace corvenna {

// The record arrays are indexed by layer minus one, while TLayerState is indexed by layer number 1
// to 7. Its entry 0 therefore keeps the TLayerState default, and ShowLayer[3] here is layer 4's
// flag.
TLayerState TBoardSettings::LayerState() const
{
    TLayerState s;
    for (int l = 1; l <= 7; ++l) {
        s.ShowLayer[size_t(l)] = ShowLayer[size_t(l - 1)];
        s.AutoMasseOn[size_t(l)] = AutoMasseOn[size_t(l - 1)];
    }
    s.ActiveLayer = ActiveLayerNumber();
    return s;
}

// Takes cap + 1 bytes: a length byte, then the text, then zero padding. A 250-byte name with cap
// 200 is cut to 200 bytes, so 56 + 201 gives 257, the next field's offset.
static void PutShort(uint8_t* p, const std::string& s, size_t cap)
{
    const size_t len = std::min(s.size(), cap);
    p[0] = uint8_t(len);
    std::memcpy(p + 1, s.data(), len);
    std::memset(p + 1 + len, 0, cap - len);
}

// The length byte is clamped to cap, so a stored length of 255 reads only 200 bytes and never runs
// into the next field.
static std::string GetShort(const uint8_t* p, size_t cap)
{
    const size_t len = std::min<size_t>(p[0], cap);
    return std::string(reinterpret_cast<const char*>(p + 1), len);
}

void WritePlatineRecord(const TBoardSettings& s, uint8_t* b)
{
    // Zeroing first leaves the object-list slot (bytes 0 to 3) and all string padding at zero.
    std::memset(b, 0, PlatineRecordSize);
    PutI32(b + 4, s.BoardWidth);
    PutI32(b + 8, s.BoardHeight);
    std::copy(s.AutoMasseOn.begin(), s.AutoMasseOn.end(), b + 12);
    PutF64(b + 19, s.GridPitch);
    PutF64(b + 27, s.Zoom);
    PutI32(b + 35, s.ScrollX);
    PutI32(b + 39, s.ScrollY);
    PutI32(b + 43, s.ActiveLayer);
    std::copy(s.ShowLayer.begin(), s.ShowLayer.end(), b + 47);
    b[54] = s.TemplateShown1;
    b[55] = s.TemplateShown2;
    PutShort(b + 56, s.TemplateFile1, 200);
    PutShort(b + 257, s.TemplateFile2, 200);
    PutI32(b + 458, s.TemplateDpi1);
    PutI32(b + 462, s.TemplateDpi2);
    PutI32(b + 466, s.TemplateOffsetX1);
    PutI32(b + 470, s.TemplateOffsetX2);
    PutI32(b + 474, s.TemplateOffsetY1);
    PutI32(b + 478, s.TemplateOffsetY2);
    PutI32(b + 482, s.TemplateColour1);
    PutI32(b + 486, s.TemplateColour2);
    PutI32(b + 490, s.OriginX);
    PutI32(b + 494, s.OriginY);
    b[498] = s.Multilayer;
}

// Values are taken exactly as stored; bytes 0 to 3 are skipped.
void ReadPlatineRecord(const uint8_t* b, TBoardSettings& s)
{
    s.BoardWidth = GetI32(b + 4);
    s.BoardHeight = GetI32(b + 8);
    std::copy(b + 12, b + 19, s.AutoMasseOn.begin());
    s.GridPitch = GetF64(b + 19);
    s.Zoom = GetF64(b + 27);
    s.ScrollX = GetI32(b + 35);
    s.ScrollY = GetI32(b + 39);
    s.ActiveLayer = GetI32(b + 43);
    std::copy(b + 47, b + 54, s.ShowLayer.begin());
    s.TemplateShown1 = b[54];
    s.TemplateShown2 = b[55];
    s.TemplateFile1 = GetShort(b + 56, 200);
    s.TemplateFile2 = GetShort(b + 257, 200);
    s.TemplateDpi1 = GetI32(b + 458);
    s.TemplateDpi2 = GetI32(b + 462);
    s.TemplateOffsetX1 = GetI32(b + 466);
    s.TemplateOffsetX2 = GetI32(b + 470);
    s.TemplateOffsetY1 = GetI32(b + 474);
    s.TemplateOffsetY2 = GetI32(b + 478);
    s.TemplateColour1 = GetI32(b + 482);
    s.TemplateColour2 = GetI32(b + 486);
    s.OriginX = GetI32(b + 490);
    s.OriginY = GetI32(b + 494);
    s.Multilayer = b[498];
}

} // namespace corvenna
