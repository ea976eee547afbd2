#pragma once
// One extended-Gerber (RS-274X) file for one layer: aperture list, drawing
// commands collected in memory, and the objects of a board turned into Gerber.

#include "model/objekt.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace corvenna {

// One aperture. Types 0 and 1 are those of the classic output; the others
// exist only in conformant mode, where pads are flashed with the aperture of
// their shape instead of being drawn as regions.
struct TBlende {
    enum : uint8_t {
        RoundPen = 0,     // Groesse = diameter
        RoundPad = 1,     // Bohrung = drill radius, Groesse = outer radius
        Rectangle = 2,    // Breite x Hoehe
        Obround = 3,      // Breite x Hoehe
        OutlineMacro = 4, // Outline = vertex offsets from the flash point
        OblongMacro = 5,  // a stroke of width Groesse from the flash point to offset (Breite, Hoehe)
    };
    uint8_t Typ = RoundPen;
    int32_t Nummer = 0;
    int32_t Bohrung = 0;
    int32_t Groesse = 0;
    int32_t Breite = 0;
    int32_t Hoehe = 0;
    std::vector<int32_t> Outline; // x0, y0, x1, y1, ... (internal units)
    // Conformant mode only: what the aperture draws ("Conductor", "ViaPad", ...).
    // The same shape with two functions is two apertures.
    std::string Function;

    // An aperture is identified by all of its fields except the number.
    using TKey = std::tuple<uint8_t, int32_t, int32_t, int32_t, int32_t, std::vector<int32_t>, std::string>;
    TKey Key() const { return {Typ, Bohrung, Groesse, Breite, Hoehe, Outline, Function}; }
};

// What a conformant file says about itself in its file attributes.
struct TGerberFileFunction {
    std::string Function;      // e.g. "Copper,L1,Top", "Soldermask,Bot", "Profile,NP"
    bool NegativePolarity = false;
    // One of several files of the same board sharing one coordinate system.
    bool SameCoordinates = false;
};

class TGerberFile {
public:
    TGerberFile();
    ~TGerberFile();
    TGerberFile(const TGerberFile&) = delete;
    TGerberFile& operator=(const TGerberFile&) = delete;

    // Where Close writes the file; empty keeps the result in memory only.
    QString Path = QStringLiteral("GERBER.GBR");
    int VKStellen = 3; // stored only: the format statement is fixed
    int NKStellen = 3;
    bool Mirror = false;
    int32_t MirrorWidth = 0; // mirrored x = MirrorWidth - x
    int32_t YOffset = 0;     // added to every object y by the object plotting

    // Current fully conformant Gerber (X2 attributes, 6 decimals, no
    // deprecated commands, pads as flashed apertures) instead of the classic form.
    bool Conformant = false;
    TGerberFileFunction FileFunction;          // conformant mode only
    std::string GenerationSoftware = "Corvenna,Corvenna,5.0";

    // Conformant mode: the function attribute of the apertures selected and
    // the regions begun from now on (ignored in the classic form, which has
    // no attributes).
    void SetAperFunction(std::string_view function);

    // Room for about this many bytes of drawing commands.
    void Reserve(size_t bytes) { body_.reserve(bytes); }
    // Bytes of drawing commands so far.
    size_t BodySize() const { return body_.size(); }
    // Set when a hatched zone was too dense to hatch (HatchSegments): the
    // file then lacks its hatch.
    bool HatchTooDense = false;

    // ---- low-level commands ----
    bool Open(const std::string& layerName);
    void MoveTo(int64_t x, int64_t y);
    void LineTo(int64_t x, int64_t y);
    void SetPenwidth(int32_t diameter);
    void SelectAperture(const TBlende& b);
    void FlashPad(int32_t drillRadius, int32_t outerRadius);
    void Flash();
    // "X<x>Y<y>D03*": flashes the current aperture at a point (x mirrored like MoveTo).
    void FlashAt(int64_t x, int64_t y);
    void BeginRegion();
    void EndRegion();
    void ClearPolarity();
    void DarkPolarity();
    void BeginHoleClearing();
    void ArcCCW(QPoint centre, QPoint start, QPoint end);
    // Assembles header, apertures and body and writes the file (when Path is
    // set). False when the file could not be written.
    bool Close();

    // The finished file, available after Close.
    const std::string& Result() const { return result_; }
    std::string TakeResult() { return std::move(result_); }
    const std::vector<std::unique_ptr<TBlende>>& Apertures() const { return apertures_; }

    // ---- objects ----
    // Objects are grown in place for the plot and restored exactly afterwards.
    void PlotObject(TObjekt& o, int32_t offset, bool clearanceMode);
    void PlotPad(TObjekt& pad, int32_t offset);
    void PlotSMDRegion(const TObjekt& smd, int32_t offset);
    void PlotThermal(const TObjekt& pad);

private:
    const TBlende& Aperture(const TBlende& wanted);
    void Line(std::string_view text);
    void Coord(char axis, int64_t v);
    void EndCoordLine(const char* op);
    int64_t Mx(int64_t x) const { return Mirror ? int64_t(MirrorWidth) - x : x; }
    std::string ApertureDefinition(const TBlende& b) const;

    // conformant pad flashes; false when the shape has no aperture form
    bool FlashPolygon(const std::vector<QPoint>& pts, QPoint at);
    bool FlashOblong(QPoint p0, QPoint p1, int32_t width);
    void FlashAt(const TBlende& b, QPoint at);
    void PlotRegion(const std::vector<QPoint>& pts);
    QPoint Out(TPunkt p) const; // rounded, YOffset added

    std::string body_;
    std::vector<std::string> header_;
    std::vector<std::unique_ptr<TBlende>> apertures_;
    std::map<TBlende::TKey, const TBlende*> byKey_;
    int32_t nextAperture_ = 10;
    int32_t currentAperture_ = -1; // conformant mode skips reselecting it
    std::string function_;         // for new apertures and regions
    std::string regionFunction_;   // the last one written into the body
    std::string result_;
};

} // namespace corvenna
