#pragma once
// The layout object record and the operations every subsystem calls on it.

#include "model/types.h"

#include <QRegion>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvenna {

struct TObjekt;
using ObjektPtr = std::unique_ptr<TObjekt>;
// A list that owns its objects; element addresses stay stable while the list grows.
using ObjektList = std::vector<ObjektPtr>;

// Size of the stored form of an object.
constexpr int StoredObjektSize = 77;

// What GrowObjekt/ShrinkObjekt change, kept so the opposite call restores it bit for bit.
struct TGrowBackup {
    int32_t Delta = 0;
    float Outer = 0.0f;
    float Inner = 0.0f;
    int32_t Width = 0;
    std::vector<TPunkt> Points;
    std::vector<int32_t> StrokeWidths;
};

struct TObjekt {
    // ---- stored form (77 bytes) ----
    uint8_t Kind = 0;
    float X = 0.0f;
    float Y = 0.0f;
    float Outer = 0.0f;
    float Inner = 0.0f;
    int32_t Width = 0;
    uint8_t Selected = 0;
    uint8_t Layer = 0;
    uint8_t Shape = 0;
    std::vector<TPunkt> Points;        // slot at offset 24
    int16_t OldGroup = 0;
    uint8_t Mark = 0;
    int32_t Spokes = 0;
    std::vector<int32_t> Groups;       // slot at offset 35; innermost first
    uint8_t Reserved39 = 0;
    uint8_t Filled = 0;
    int32_t Clearance = 0;
    std::vector<TObjekt*> Connections; // slot at offset 45; not owned
    uint8_t Autorouted = 0;
    uint8_t OptionA = 0;
    uint8_t OptionB = 0;
    uint8_t KeepOut = 0;
    int32_t Param = 0;
    uint8_t Plated = 0;
    uint8_t SolderMask = 0;
    std::array<uint8_t, 3> Reserved59{};
    uint32_t ThermalInit = 0;
    std::array<uint8_t, 11> Reserved66{};

    // ---- in-memory fields ----
    uint8_t Closed = 0;
    int32_t PartnerIndex = 0;
    uint8_t Highlight = 0;
    std::optional<QRegion> RegionCache;
    std::optional<QRegion> RegionCache2;
    TObjekt* RouteStart = nullptr;
    TObjekt* RouteEnd = nullptr;
    uint8_t Copied = 0;
    ObjektList SubObjects;
    std::string Text; // Windows-1252 bytes
    std::string Name; // Windows-1252 bytes
    std::vector<TObjekt*> TestList;
    std::vector<TGrowBackup> GrowStack;

    TObjekt() = default;
    TObjekt(const TObjekt&) = delete;
    TObjekt& operator=(const TObjekt&) = delete;
    TObjekt(TObjekt&&) = default;
    TObjekt& operator=(TObjekt&&) = default;

    bool HasPointList() const { return Kind == KindPad || Kind == KindZone || Kind == KindTrack || Kind == KindSmdPad; }
    bool IsPadLike() const { return Kind == KindPad || Kind == KindSmdPad; }
};

// ---- stored form ----
// Writes the 77 stored bytes (list slots as zero) to out.
void WriteStoredForm(const TObjekt& o, uint8_t* out);
// Reads the 77 stored bytes; list fields are left untouched.
void ReadStoredForm(const uint8_t* in, TObjekt& o);

// ---- constructors ----
ObjektPtr InitTrack(int32_t width, uint8_t layer);
ObjektPtr InitZone(int32_t width, uint8_t layer);
ObjektPtr InitPad(TPunkt centre, uint8_t layer, uint8_t shape, float drillRadius, float outerRadius);
ObjektPtr InitSmdPad(TPunkt centre, float firstSide, uint8_t layer, float secondSide);
ObjektPtr InitCircle(TPunkt centre, float outer, float inner, uint8_t layer, uint8_t shape);
ObjektPtr InitText(TPunkt at, const std::string& text, bool mirrorV, bool mirrorH, uint8_t layer,
                   int32_t style, int32_t thickness, float height, int32_t angle);

// ---- lists inside an object ----
void AddPoint(TObjekt& o, TPunkt p);
void AddGroupId(TObjekt& o, int32_t id);
// Releases everything the object owns (points, groups, strokes, caches). The record stays.
void FreeObjekt(TObjekt& o);

// ---- copying ----
void CopyObjekt(TObjekt& source, TObjekt& target);
ObjektPtr CopyObjekt(TObjekt& source);
void CopyObjektList(ObjektList& source, ObjektList& target);
void RemapReferences(const ObjektList& source, ObjektList& target, size_t firstIndex);

// ---- layer tests ----
// The view values that the visibility tests depend on.
struct TLayerState {
    std::array<uint8_t, 8> ShowLayer{0, 1, 1, 1, 1, 1, 1, 1};  // index 1..7
    std::array<uint8_t, 8> AutoMasseOn{};                      // index 1..7
    int ActiveLayer = LayerC2;
};

bool IsOnLayer(const TObjekt& o, int layer);
bool SharesLayer(const TObjekt& a, const TObjekt& b);
bool LayerVisible(const TLayerState& s, int layer);
bool OnVisibleLayer(const TLayerState& s, const TObjekt& o, int layer);
bool ObjektVisible(const TLayerState& s, const TObjekt& o);
bool IsPlatedPad(const TObjekt& o);
bool IsHoleOnly(const TObjekt& o);
bool MaskOpening(const TObjekt& o);

// ---- geometry ----
// Fills up to 8 outline points of a pad shape about centre; returns their number.
int BuildPadOutline(TPunkt centre, float extra, int shape, float radius, std::vector<TPunkt>& points);
double PadAngle(const TObjekt& pad);
void RebuildPadOutline(TObjekt& pad, int newShape = -1);
void MoveObjekt(TObjekt& o, float dx, float dy);
TPunkt PadCentre(const TObjekt& o);
std::vector<TPunkt> BuildSmdCorners(TPunkt centre, float firstSide, float secondSide);
void SetSmdSize(TObjekt& smd, float firstSide, float secondSide);
void GrowObjekt(TObjekt& o, int32_t d);
void ShrinkObjekt(TObjekt& o, int32_t d);

// ---- lists ----
int32_t NextGroupId(const ObjektList& list);
// Removes broken objects and repairs small inconsistencies; true if anything was removed.
bool NormaliseList(ObjektList& list);
// Gives a pad whose thermal fields are not initialised the default values.
void ApplyThermalDefaults(TObjekt& pad);
// Index of obj in list, or -1.
int IndexOf(const ObjektList& list, const TObjekt* obj);

} // namespace corvenna
