/*
 * Writes one layer of the board as a Gerber file through TGerberFile, and maps the layer enum to
 * keys, localised file and layer names, and the board's layer numbers. PlotteGerberfile sets up
 * the writer (mirroring, Y offset and, when conformant, the X2 file function), opens it and lets
 * TExport::Run plot the outline. Run then plots either the mask openings, or the copper with its
 * optional ground plane, clearances and thermals, followed by the punched holes. Stop runs between
 * objects: it ends the plot once the hatching is too dense or the body exceeds MaxGerberBytes, and
 * it polls the cancel flag every 64 objects of a pass. A stopped plot is never closed.
 */
#include "output/gerber_export.h"

#include "output/gerber_file.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <string>

namespace corvenna {

namespace {

struct TLayerNames {
    std::string_view Key;
    std::array<std::string_view, 3> File;  // German, English, French
    std::array<std::string_view, 3> Layer;
};

// Rows are indexed by size_t(TGerberLayer), and GerberLayerFromKey turns a row index back into the
// enum, so the rows must keep the enum's order. The columns follow LanguageIndex.
constexpr std::array<TLayerNames, GerberLayerCount> Names{{
    {"C1", {"Kupfer1.GBR", "Copper1.GBR", "Cuivre1.GBR"}, {"KUPFERSEITE1", "COPPER1", "CUIVRE1"}},
    {"S1", {"Bestueckung1.GBR", "Silkscreen1.GBR", "Serigraphie1.GBR"}, {"BESTUECKUNG1", "SILKSCREEN1", "SERIGRAPHIE1"}},
    {"C2", {"Kupfer2.GBR", "Copper2.GBR", "Cuivre2.GBR"}, {"KUPFERSEITE2", "COPPER2", "CUIVRE2"}},
    {"S2", {"Bestueckung2.GBR", "Silkscreen2.GBR", "Serigraphie2.GBR"}, {"BESTUECKUNG2", "SILKSCREEN2", "SERIGRAPHIE2"}},
    {"I1", {"Inner1.GBR", "Inner1.GBR", "Inner1.GBR"}, {"INNER1", "INNER1", "INNER1"}},
    {"I2", {"Inner2.GBR", "Inner2.GBR", "Inner2.GBR"}, {"INNER2", "INNER2", "INNER2"}},
    {"O", {"Umriss.GBR", "Outline.GBR", "Outline.GBR"}, {"KONTUR", "OUTLINE", "OUTLINE"}},
    {"MASK1", {"Loetstop1.GBR", "Soldermask1.GBR", "Masquesoudure1.GBR"}, {"LOETSTOP1", "SOLDERMASK1", "MASQUESOUDURE1"}},
    {"MASK2", {"Loetstop2.GBR", "Soldermask2.GBR", "Masquesoudure2.GBR"}, {"LOETSTOP2", "SOLDERMASK2", "MASQUESOUDURE2"}},
    {"PASTE1", {"SMD_Maske1.GBR", "SMD_Mask1.GBR", "SMD_Masque1.GBR"}, {"SMD_Maske1", "SMD_Mask1", "SMD_Masque1"}},
    {"PASTE2", {"SMD_Maske2.GBR", "SMD_Mask2.GBR", "SMD_Masque2.GBR"}, {"SMD_Maske2", "SMD_Mask2", "SMD_Masque2"}},
}};

// Any index outside 0 to 2 falls back to the English column: 5 gives "Copper1.GBR".
int LanguageIndex(int sprache) { return sprache >= 0 && sprache <= 2 ? sprache : 1; }

// Covers the two outer and the two inner copper layers. The mask layers map to copper numbers but
// are no copper choice, so they get neither a ground plane nor punched holes.
bool IsCopperChoice(TGerberLayer l)
{
    return l == TGerberLayer::C1 || l == TGerberLayer::C2 || l == TGerberLayer::I1 || l == TGerberLayer::I2;
}

bool IsSmdMask(TGerberLayer l) { return l == TGerberLayer::SmdMask1 || l == TGerberLayer::SmdMask2; }
bool IsSolderMask(TGerberLayer l) { return l == TGerberLayer::SolderMask1 || l == TGerberLayer::SolderMask2; }

// Offsets are edited in millimetres and used in internal units.
int32_t ToUnits(double mm) { return Round(mm * 100.0); }

// The file function attribute of a conformant file. Side 1 is the top side;
// the copper layers are numbered down through the stack.
TGerberFileFunction FileFunctionOf(const TBoardSettings& board, const ObjektList& objects, const TGerberOptions& o)
{
    // An explicit CopperLayers wins over counting the board, and an inner layer always belongs to
    // a four-layer stack. Bottom copper thus reads "Copper,L2,Bot" on a two-layer board and
    // "Copper,L4,Bot" on a four-layer one.
    int stack = o.CopperLayers > 0 ? o.CopperLayers : CopperStack(board, objects);
    if (o.Layer == TGerberLayer::I1 || o.Layer == TGerberLayer::I2)
        stack = 4;
    TGerberFileFunction f;
    switch (o.Layer) {
    case TGerberLayer::C1: f.Function = "Copper,L1,Top"; break;
    case TGerberLayer::C2: f.Function = "Copper,L" + std::to_string(stack) + ",Bot"; break;
    case TGerberLayer::I1: f.Function = "Copper,L2,Inr"; break;
    case TGerberLayer::I2: f.Function = "Copper,L3,Inr"; break;
    case TGerberLayer::S1: f.Function = "Legend,Top"; break;
    case TGerberLayer::S2: f.Function = "Legend,Bot"; break;
    case TGerberLayer::O: f.Function = "Profile,NP"; break;
    case TGerberLayer::SolderMask1: f.Function = "Soldermask,Top"; break;
    case TGerberLayer::SolderMask2: f.Function = "Soldermask,Bot"; break;
    case TGerberLayer::SmdMask1: f.Function = "Paste,Top"; break;
    case TGerberLayer::SmdMask2: f.Function = "Paste,Bot"; break;
    }
    // A solder mask drawn as dark openings describes where the mask is not.
    f.NegativePolarity = IsSolderMask(o.Layer) && !o.Invertieren;
    f.SameCoordinates = o.SameCoordinates;
    return f;
}

// Aperture functions of conformant files.
namespace aper {
constexpr std::string_view Conductor = "Conductor";
constexpr std::string_view ComponentPad = "ComponentPad";
constexpr std::string_view ViaPad = "ViaPad";
constexpr std::string_view SmdCopperDefined = "SMDPad,CuDef";
constexpr std::string_view SmdMaskDefined = "SMDPad,SMDef";
constexpr std::string_view AntiPad = "AntiPad";
constexpr std::string_view Clearance = "Other,Clearance";
constexpr std::string_view DrillHole = "Other,DrillHole";
constexpr std::string_view Profile = "Profile";
constexpr std::string_view Legend = "Other,Legend";
constexpr std::string_view MaskBoard = "Other,MaskBoard";
constexpr std::string_view MaskOpening = "Other,MaskOpening";
} // namespace aper

// Through-plated pads are the board's vias; the others carry components.
std::string_view PadFunction(const TObjekt& pad) { return pad.Plated ? aper::ViaPad : aper::ComponentPad; }

class TExport {
public:
    // All arguments are held by reference for the life of the exporter. W_ and H_ copy the board's
    // width and height for the outline and the ground-plane region.
    TExport(TGerberFile& w, const TBoardSettings& b, ObjektList& objs, const TGerberOptions& o,
            const std::atomic<bool>* cancel)
        : w_(w), board_(b), objects_(objs), opt_(o), cancel_(cancel), W_(b.BoardWidth), H_(b.BoardHeight)
    {
    }

    // False when cancelled or refused; the plot is then incomplete.
    bool Run()
    {
        Plot();
        // Starting at 63 makes Stop's increment reach 64, so this final call reads the cancel flag
        // whatever the loops' counts were. It also rechecks the hatch and the size.
        size_t last = 63;
        Stop(last); // the last object is checked too
        return !Cancelled();
    }

    std::string Error; // why the plot was refused; empty when cancelled

private:
    // Asked between objects: each object is grown and restored within its
    // own plotting, so stopping between two leaves every object whole.
    // A plane board plots about 200 objects per millisecond.
    bool Stop(size_t& count)
    {
        // What one object adds is bounded (its hatch by HatchSegments), so
        // the size is checked between objects.
        if (w_.HatchTooDense) {
            // The hatch check comes first. The size limit is reported in whole megabytes by
            // shifting right 20 bits.
            Error = "a hatched zone is too dense to hatch: widen its hatch pitch";
            stopped_ = true;
        } else if (w_.BodySize() > MaxGerberBytes) {
            Error = "the Gerber file would be larger than " + std::to_string(MaxGerberBytes >> 20) + " MB";
            stopped_ = true;
        }
        // Once stopped, every later call returns true at once, so each loop leaves before its next
        // object and later passes plot nothing.
        if (stopped_)
            return true;
        // Without a cancel flag only the checks above apply. With one, the flag is read only on
        // every 64th call of a pass: counts 64, 128 and so on.
        if (!cancel_ || (++count & 63) != 0)
            return false;
        if (cancel_->load(std::memory_order_relaxed))
            stopped_ = true;
        return stopped_;
    }
    // Cancelled also reads the flag itself, so a cancel arriving after the last poll still makes
    // Run fail.
    bool Cancelled() const { return stopped_ || (cancel_ && cancel_->load()); }

    void Plot()
    {
        if (opt_.Umriss)
            BoardOutline();
        // Mask layers take only the mask route: no copper, ground plane or punched holes.
        if (IsMaskLayer(opt_.Layer)) {
            GerberLoetstopMaske();
            return;
        }
        // With a ground plane on this copper layer, a board-sized dark region is the plane. The
        // layer's objects cut their clearances into it in clear polarity, and thermals are then
        // drawn dark over the cuts. The ordinary copper follows in dark polarity.
        if (IsCopperChoice(opt_.Layer) && board_.GroundPlaneOn(GerberLayerNumber(opt_.Layer))) {
            w_.SetAperFunction(aper::Conductor);
            BoardRegion();
            w_.ClearPolarity();
            PlotteLayout(true);
            if (Cancelled())
                return;
            w_.DarkPolarity();
            w_.SetAperFunction(aper::Conductor);
            GerberThermalPads();
        }
        if (Cancelled())
            return;
        PlotteLayout(false);
        if (IsCopperChoice(opt_.Layer) && opt_.BohrungenFrei && !Cancelled())
            GerberFreistanzen();
    }

    bool Belongs(const TObjekt& o) const { return GerberSichtbar(o, opt_.Layer); }

    void BoardOutline()
    {
        w_.SetAperFunction(aper::Profile);
        // A 20-unit pen traces the rectangle from (0, 0) to (W_, H_) and back to the origin.
        w_.SetPenwidth(20);
        w_.MoveTo(0, 0);
        w_.LineTo(W_, 0);
        w_.LineTo(W_, H_);
        w_.LineTo(0, H_);
        w_.LineTo(0, 0);
    }

    void BoardRegion()
    {
        w_.BeginRegion();
        w_.MoveTo(0, 0);
        w_.LineTo(W_, 0);
        w_.LineTo(W_, H_);
        w_.LineTo(0, H_);
        w_.LineTo(0, 0);
        w_.EndRegion();
    }

    void PlotteLayout(bool clearanceMode)
    {
        size_t count = 0;
        for (auto& p : objects_) {
            if (Stop(count))
                return;
            TObjekt& o = *p;
            if (!Belongs(o))
                continue;
            if (clearanceMode) {
                // Pads and SMD pads clear as anti-pads, everything else as plain clearance. A
                // keep-out is grown by 0, so it clears exactly its own shape; other objects are
                // grown by their Clearance. Keep-outs are never drawn as copper below.
                w_.SetAperFunction(o.Kind == KindPad || o.Kind == KindSmdPad ? aper::AntiPad : aper::Clearance);
                w_.PlotObject(o, o.KeepOut ? 0 : o.Clearance, true);
            } else if (!o.KeepOut) {
                SetCopperFunction(o);
                w_.PlotObject(o, 0, false);
            }
        }
    }

    void GerberThermalPads()
    {
        size_t count = 0;
        for (auto& p : objects_) {
            if (Stop(count))
                return;
            // Only pads with OptionA set get a thermal relief, and only on a layer they belong to.
            if (p->Kind == KindPad && p->OptionA && Belongs(*p))
                w_.PlotThermal(*p);
        }
    }

    void GerberFreistanzen()
    {
        w_.BeginHoleClearing();
        w_.SetAperFunction(aper::DrillHole);
        size_t count = 0;
        for (auto& p : objects_) {
            if (Stop(count))
                return;
            const TObjekt& o = *p;
            if (o.Kind != KindPad || !Belongs(o))
                continue;
            // With Koernen every pad gets a 30-unit flash (radius 15). Otherwise the flash is
            // twice the pad's Inner, so Inner 40 gives 80.
            const double r = opt_.Koernen ? 15.0 : double(o.Inner);
            const int32_t d = Round(2 * r);
            // A flash of size zero clears nothing; a conformant file leaves it out.
            if (opt_.Conformant && d <= 0)
                continue;
            const int32_t x = Round(o.X), y = Round(double(H_) + o.Y);
            if (opt_.Conformant) {
                // Every operation of a conformant file names its point.
                w_.SetPenwidth(d);
                w_.FlashAt(x, y);
                continue;
            }
            // A non-conformant file sets the current point first and flashes there, zero-size
            // flashes included.
            w_.MoveTo(x, y);
            w_.SetPenwidth(d);
            w_.Flash();
        }
    }

    void GerberLoetstopMaske()
    {
        if (opt_.Umriss && !opt_.Invertieren)
            BoardOutline();
        // When inverted, the mask is a dark board region with the openings below cut from it in
        // clear polarity. Otherwise only the openings are drawn, and a conformant file marks them
        // as negative polarity.
        if (opt_.Invertieren) {
            w_.SetAperFunction(aper::MaskBoard);
            BoardRegion();
            w_.ClearPolarity();
        }
        size_t count = 0;
        for (auto& p : objects_) {
            if (Stop(count))
                return;
            TObjekt& o = *p;
            // An object gets an opening only when its SolderMask flag is set, it is no keep-out,
            // and it lies on this side's copper.
            if (!o.SolderMask || o.KeepOut || !Belongs(o))
                continue;
            // An opening carries the function of the copper it opens.
            if (o.Kind == KindPad) {
                if (opt_.Loetaugen) {
                    w_.SetAperFunction(PadFunction(o));
                    // Pads are opened by LAOffset and other objects by SonstigeOffset, both
                    // converted from millimetres: 0.10 mm gives 10 units.
                    w_.PlotObject(o, ToUnits(opt_.LAOffset), false);
                }
            } else if (o.Kind == KindSmdPad) {
                if (opt_.SMDPads) {
                    const int32_t t = SmdMaskOffset(o);
                    // A solder mask opening smaller than the pad defines the pad;
                    // paste always goes onto the pad the copper defines.
                    const bool maskDefined = IsSolderMask(opt_.Layer) && t < 0;
                    w_.SetAperFunction(maskDefined ? aper::SmdMaskDefined : aper::SmdCopperDefined);
                    w_.PlotObject(o, t, false);
                }
            } else if (opt_.Sonstige) {
                w_.SetAperFunction(aper::MaskOpening);
                w_.PlotObject(o, ToUnits(opt_.SonstigeOffset), false);
            }
        }
    }

    void SetCopperFunction(const TObjekt& o)
    {
        // Only non-mask layers get here. The outline layer draws profile and silkscreen draws
        // legend. On copper, pads are sorted by plating, SMD pads are copper-defined and the rest
        // are conductor.
        if (opt_.Layer == TGerberLayer::O)
            w_.SetAperFunction(aper::Profile);
        else if (!IsCopperChoice(opt_.Layer))
            w_.SetAperFunction(aper::Legend);
        else if (o.Kind == KindPad)
            w_.SetAperFunction(PadFunction(o));
        else if (o.Kind == KindSmdPad)
            // The solder mask of a fab export opens SMD pads wider than their copper.
            w_.SetAperFunction(aper::SmdCopperDefined);
        else
            w_.SetAperFunction(aper::Conductor);
    }

    // A shrunk SMD opening keeps each side at about 0.05 mm.
    int32_t SmdMaskOffset(const TObjekt& o) const
    {
        // A negative offset is limited so the opening stays about 5 units wide. Outer and then
        // Inner are checked against the updated t. Example: Outer 45 and an offset of -0.25 mm
        // give t = -25 and 2·(-25) + 45 = -5, so t becomes -Round(20) = -20 and the opening 45 -
        // 40 = 5.
        int32_t t = ToUnits(opt_.SMDOffset);
        if (t < 0) {
            for (double l : {double(o.Outer), double(o.Inner)})
                if (2.0 * t + l <= 5.0)
                    t = -Round((l - 5.0) / 2.0);
        }
        return t;
    }

    TGerberFile& w_;
    const TBoardSettings& board_;
    ObjektList& objects_;
    const TGerberOptions& opt_;
    const std::atomic<bool>* cancel_;
    bool stopped_ = false;
    const int32_t W_;
    const int32_t H_;
};

} // namespace

// Punched holes are possible only on copper layers, pad and other openings only on solder masks,
// and SMD openings on both solder and paste masks.
bool IsMaskLayer(TGerberLayer l) { return IsSolderMask(l) || IsSmdMask(l); }
bool PunchEnabled(TGerberLayer l) { return IsCopperChoice(l); }
bool PadMaskEnabled(TGerberLayer l) { return IsSolderMask(l); }
bool SmdMaskEnabled(TGerberLayer l) { return IsMaskLayer(l); }

// Sets every option that depends on the layer. Only the second-side layers are mirrored; the inner
// layers are not.
void ApplyLayerRule(TGerberOptions& o, TGerberLayer layer)
{
    o.Layer = layer;
    o.Spiegeln = layer == TGerberLayer::C2 || layer == TGerberLayer::S2 || layer == TGerberLayer::SolderMask2 ||
                 layer == TGerberLayer::SmdMask2;
    // Options that cannot apply are cleared in order: no punching off copper, and Koernen only
    // together with BohrungenFrei.
    if (!PunchEnabled(layer))
        o.BohrungenFrei = false;
    if (!o.BohrungenFrei)
        o.Koernen = false;
    // These are overwritten on every call, so choices made before a layer change are lost.
    o.Loetaugen = PadMaskEnabled(layer);
    o.Sonstige = PadMaskEnabled(layer);
    o.SMDPads = SmdMaskEnabled(layer);
    // Paste openings start 0.10 mm smaller than the pad, solder mask openings 0.10 mm larger.
    o.SMDOffset = IsSmdMask(layer) ? -0.10 : 0.10;
}

TGerberOptions DefaultGerberOptions(TGerberLayer layer)
{
    TGerberOptions o;
    ApplyLayerRule(o, layer);
    return o;
}

// Mask layers take their side's copper number, so visibility and ground-plane tests use the copper
// objects. An unmatched value gives LayerNone.
int GerberLayerNumber(TGerberLayer l)
{
    switch (l) {
    case TGerberLayer::C1: return LayerC1;
    case TGerberLayer::S1: return LayerS1;
    case TGerberLayer::C2: return LayerC2;
    case TGerberLayer::S2: return LayerS2;
    case TGerberLayer::I1: return LayerI1;
    case TGerberLayer::I2: return LayerI2;
    case TGerberLayer::O: return LayerO;
    case TGerberLayer::SolderMask1:
    case TGerberLayer::SmdMask1: return LayerC1;
    case TGerberLayer::SolderMask2:
    case TGerberLayer::SmdMask2: return LayerC2;
    }
    return LayerNone;
}

bool GerberSichtbar(const TObjekt& o, TGerberLayer layer) { return IsOnLayer(o, GerberLayerNumber(layer)); }

std::string_view GerberLayerKey(TGerberLayer layer) { return Names[size_t(layer)].Key; }

std::optional<TGerberLayer> GerberLayerFromKey(std::string_view key)
{
    // Keys compare case-insensitively, byte by byte, so "mask1" finds the "MASK1" row. An unknown
    // or empty key gives nullopt.
    auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
               });
    };
    for (size_t i = 0; i < Names.size(); ++i)
        if (same(Names[i].Key, key))
            return TGerberLayer(i);
    return std::nullopt;
}

bool LayerInUse(const TBoardSettings& board, const ObjektList& objects, TGerberLayer layer)
{
    // A copper layer with a ground plane is in use even without objects. Otherwise inner layers
    // count only objects placed on them, and other layers count every visible object; no plane and
    // no object gives false.
    const int number = GerberLayerNumber(layer);
    if (IsCopperLayer(number) && board.GroundPlaneOn(number))
        return true;
    const bool inner = layer == TGerberLayer::I1 || layer == TGerberLayer::I2;
    for (const auto& o : objects) {
        // Vias reach the inner layers too, but do not make a two-layer board a four-layer one.
        if (inner ? o->Layer == number : GerberSichtbar(*o, layer))
            return true;
    }
    return false;
}

int CopperStack(const TBoardSettings& board, const ObjektList& objects)
{
    return LayerInUse(board, objects, TGerberLayer::I1) || LayerInUse(board, objects, TGerberLayer::I2) ? 4 : 2;
}

std::string GerberFileName(TGerberLayer layer, int sprache)
{
    return std::string(Names[size_t(layer)].File[size_t(LanguageIndex(sprache))]);
}

std::string GerberLayerName(TGerberLayer layer, int sprache)
{
    return std::string(Names[size_t(layer)].Layer[size_t(LanguageIndex(sprache))]);
}

bool PlotteGerberfile(const TBoardSettings& board, ObjektList& objects, const TGerberOptions& options,
                      const QString& path, std::string* result, const std::atomic<bool>* cancel,
                      std::string* error)
{
    // A failing Open returns false and leaves error as it was. A refused or cancelled plot returns
    // false without Close, and error receives the reason, which is empty on cancel.
    TGerberFile w;
    w.Path = path;
    w.Mirror = options.Spiegeln;
    w.MirrorWidth = board.BoardWidth;
    w.YOffset = board.BoardHeight;
    w.Conformant = options.Conformant;
    if (options.Conformant)
        w.FileFunction = FileFunctionOf(board, objects, options);
    if (!w.Open(GerberLayerName(options.Layer, options.Sprache)))
        return false;
    // Reserved address space costs nothing until it is written; growing the
    // body by copying it does.
    const bool plane = board.GroundPlaneOn(GerberLayerNumber(options.Layer));
    // Example: 1000 objects on a ground-plane layer reserve 256 × 1000 + 65536 = 321536 bytes;
    // without a plane, 128 × 1000 + 65536 = 193536.
    w.Reserve((plane ? 256 : 128) * objects.size() + 64 * 1024);
    TExport plot(w, board, objects, options, cancel);
    if (!plot.Run()) {
        if (error)
            *error = plot.Error;
        return false; // nothing written, no result
    }
    const bool ok = w.Close();
    // The result is taken even when Close fails, and the return value then reports the failure.
    if (result)
        *result = w.TakeResult();
    return ok;
}

void ResetSolderMask(ObjektList& objects)
{
    for (auto& o : objects)
        o->SolderMask = (o->Kind == KindPad || o->Kind == KindSmdPad) && IsCopperLayer(o->Layer) ? 1 : 0;
}

} // namespace corvenna
