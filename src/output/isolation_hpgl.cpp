/*
 * Builds the HPGL files for isolation milling of one layer. The main file holds the given
 * outlines, the texts milled as single lines and, optionally, centre marks; drill files follow in
 * the form Drillings selects. Each file has its own TFileWriter, which writes the start commands
 * and reference holes and mirrors every point within the layout extent before THpglWriter scales
 * it. The file also answers the dialog's checks on whether the layer has anything to mill, and
 * supplies its captions and warnings in German, English or French.
 */
#include "output/isolation_hpgl.h"

#include "output/drill_holes.h"
#include "output/text_out.h"

namespace corvenna {

namespace {

const THoleFilter kAllHoles{true, true};

QPoint BoardPoint(TPunkt p) { return QPoint(Round(p.X), Round(p.Y)); }

// Pads of both hole kinds, in one nearest-neighbour walk from the board's lower-left corner.
std::vector<const TObjekt*> OrderedHoles(const ObjektList& objects, const TBoardSettings& board, int layer)
{
    // Layer 0 takes holes from every layer; any other value takes only the holes on that layer.
    std::vector<const TObjekt*> holes;
    for (const auto& o : objects)
        if (IsDrillHole(*o, kAllHoles) && (layer == 0 || IsOnLayer(*o, layer)))
            holes.push_back(o.get());
    std::vector<TPunkt> pts;
    for (const TObjekt* h : holes)
        pts.push_back(TPunkt{h->X, h->Y});
    std::vector<const TObjekt*> ordered;
    // The walk starts at x 0, y minus the board height. The indices it returns pick the holes in
    // walk order.
    for (size_t i : NearestNeighbourOrder(pts, TPunkt{0.0f, -float(board.BoardHeight)}))
        ordered.push_back(holes[i]);
    return ordered;
}

class TFileWriter {
public:
    // The options and extent are held by reference, so they must outlive the writer. In
    // IsolationFiles they do.
    TFileWriter(const TBoardSettings& board, const TIsolationOptions& o, const TLayoutExtent& e)
        : w_(board.BoardHeight, HpglFactor(o.SonderFaktor)), opt_(o), extent_(e)
    {
    }
    void Begin(bool pen2 = false)
    {
        w_.Line("IN;");
        // Pen 2 is selected only when the caller asks for it; the drill milling file does so with
        // MillingOnLayer2.
        if (pen2)
            w_.Line("SP2;");
        w_.Line("PT0;");
        w_.Line("PU;");
        w_.ReferenceHoles(opt_.ReferenceHoles, extent_);
    }
    void PA(QPoint board) { w_.PA(MirrorInExtent(board, opt_.Mirror, extent_)); }
    // A pen-down dot at the pad centre: the same point is written again after PD, then the pen is
    // raised.
    void Plunge(const TObjekt& pad)
    {
        PA(BoardPoint({pad.X, pad.Y}));
        w_.PD();
        PA(BoardPoint({pad.X, pad.Y}));
        w_.PU();
    }
    THpglWriter& W() { return w_; }

private:
    THpglWriter w_;
    const TIsolationOptions& opt_;
    const TLayoutExtent& extent_;
};

std::string Lang(int language, const char* de, const char* en, const char* fr)
{
    // Any value other than 1 or 2 selects German.
    return language == 1 ? en : language == 2 ? fr : de;
}

} // namespace

TOutlineOptions OutlineOptionsFor(const TIsolationOptions& o)
{
    TOutlineOptions out;
    out.Layer = o.Layer;
    // The width converts millimetres to internal units, so 0.2 mm gives 20. It is 0 when Include
    // is off.
    out.ChannelWidth = o.Include ? Round(o.MillingWidthMm * 100.0) : 0;
    out.SingleLineTexts = o.TextSingle;
    out.SingleLineSelectedTexts = o.MarkedTextSingle;
    return out;
}

TIsolationCheck CheckIsolationMaterial(const ObjektList& objects, const TBoardSettings& board,
                                       const TIsolationOptions& options)
{
    TIsolationCheck c;
    c.PlaneOn = board.GroundPlaneOn(options.Layer);
    const TOutlineOptions oo = OutlineOptionsFor(options);
    // The scan stops at the first object that leaves material to mill. It skips keep-outs, objects
    // with Clearance 0 while the plane is on, texts milled as single lines, and pads whose Outer
    // equals Inner.
    for (const auto& p : objects) {
        const TObjekt& o = *p;
        if (!IsOnLayer(o, options.Layer) || o.KeepOut)
            continue;
        if (c.PlaneOn && o.Clearance == 0)
            continue;
        if (o.Kind == KindText && MilledAsSingleLine(o, oo))
            continue;
        if (o.Kind == KindPad && o.Outer == o.Inner)
            continue;
        c.AnyMaterial = true;
        break;
    }
    return c;
}

bool HasCopperTexts(const ObjektList& objects, bool selected)
{
    for (const auto& o : objects)
        if (o->Kind == KindText && IsCopperLayer(o->Layer) && (o->Selected != 0) == selected)
            return true;
    return false;
}

bool HasCopperPads(const ObjektList& objects)
{
    for (const auto& o : objects)
        if (o->Kind == KindPad && IsCopperLayer(o->Layer))
            return true;
    return false;
}

QString IsolationCaption(int language)
{
    return language == 0 ? QStringLiteral("Isolationsfräsen")
                         : language == 2 ? QStringLiteral("Fraisage d'isolation") : QStringLiteral("Isolation milling");
}

QString IsolationPlaneWarning(int language)
{
    switch (language) {
    case 0:
        return QStringLiteral("Die automatische Massefläche auf dem gewählten Layer wird ignoriert.");
    case 2:
        return QStringLiteral("Le plan de masse automatique de la couche choisie sera ignoré.");
    default:
        return QStringLiteral("The automatic ground plane on the selected layer will be ignored.");
    }
}

QString IsolationNothingToMill(int language)
{
    switch (language) {
    case 0:
        return QStringLiteral("Auf dem gewählten Layer gibt es keine Fräselemente.");
    case 2:
        return QStringLiteral("Il n'y a aucun élément à fraiser sur la couche choisie.");
    default:
        return QStringLiteral("There are no milling-elements on the selected layer.");
    }
}

std::vector<TOutputFile> IsolationFiles(const ObjektList& objects, const TBoardSettings& board,
                                        const std::vector<TUmriss>& outlines, const TIsolationOptions& o,
                                        int language, const std::string& mainName)
{
    const TLayoutExtent extent = LayoutExtent(objects);
    std::vector<TOutputFile> files;

    // ---- the main file
    {
        TFileWriter f(board, o, extent);
        f.Begin();
        // Each outline is closed back to its first point; empty outlines are skipped.
        for (const TUmriss& u : outlines) {
            if (u.empty())
                continue;
            f.PA(u.front());
            f.W().PD();
            for (size_t i = 1; i < u.size(); ++i)
                f.PA(u[i]);
            f.PA(u.front());
            f.W().PU();
        }
        const TOutlineOptions oo = OutlineOptionsFor(o);
        for (const auto& p : objects) {
            // Only texts on the layer that are milled as single lines are drawn here, and strokes
            // with fewer than two points are skipped.
            if (p->Kind != KindText || !IsOnLayer(*p, o.Layer) || !MilledAsSingleLine(*p, oo))
                continue;
            for (const auto& s : p->SubObjects) {
                if (s->Points.size() < 2)
                    continue;
                f.PA(BoardPoint(s->Points[0]));
                f.W().PD();
                for (size_t i = 1; i < s->Points.size(); ++i)
                    f.PA(BoardPoint(s->Points[i]));
                f.W().PU();
            }
        }
        if (o.CenterMarks)
            for (const TObjekt* h : OrderedHoles(objects, board, o.Layer))
                f.Plunge(*h);
        files.push_back(TOutputFile{mainName, f.W().TakeText()});
    }

    // ---- drill files
    switch (o.Drillings) {
    case TIsoDrillings::None:
        break;
    case TIsoDrillings::OneFile: {
        TFileWriter f(board, o, extent);
        f.Begin();
        if (o.DrillOwnLayers) {
            // Each tool gets its own pen, starting at SP2: the first tool uses pen 2, the second
            // pen 3.
            int pen = 2;
            for (int32_t d : DrillTools(objects, kAllHoles)) {
                f.W().Line("SP" + IntText(pen++) + ";");
                for (const TObjekt* h :
                     HolesOfTool(objects, kAllHoles, d, true, TPunkt{0.0f, -float(board.BoardHeight)}))
                    f.Plunge(*h);
            }
        } else {
            for (const TObjekt* h : OrderedHoles(objects, board, 0))
                f.Plunge(*h);
        }
        files.push_back(TOutputFile{Lang(language, "BOHRUNG.PLT", "DRILLING.PLT", "PERCAGES.PLT"), f.W().TakeText()});
        break;
    }
    case TIsoDrillings::EachDiameter:
        for (int32_t d : DrillTools(objects, kAllHoles)) {
            TFileWriter f(board, o, extent);
            f.Begin();
            for (const TObjekt* h : HolesOfTool(objects, kAllHoles, d, true, TPunkt{0.0f, -float(board.BoardHeight)}))
                f.Plunge(*h);
            // Each tool gets its own file named after its value; tool 80 in English gives
            // DRIL_80.PLT.
            files.push_back(
                TOutputFile{Lang(language, "BOHR_", "DRIL_", "PERC_") + IntText(d) + ".PLT", f.W().TakeText()});
        }
        break;
    case TIsoDrillings::Milling: {
        TFileWriter f(board, o, extent);
        f.Begin(o.MillingOnLayer2);
        const double factor = HpglFactor(o.SonderFaktor);
        // t is half the milling width in internal units: 1.0 mm gives 50.
        const int32_t t = Round(o.DrillMillingWidthMm * 100.0 / 2.0);
        for (const TObjekt* h : OrderedHoles(objects, board, 0)) {
            const QPoint c = BoardPoint({h->X, h->Y});
            f.PA(c);
            f.W().PD();
            // The circle radius is the drill radius minus t, in plotter units. Inner 60 with t 25
            // gives 35, which is 14 at factor 0.4. Below 1, a second PA at the centre replaces the
            // circle.
            const int32_t r = Round(double(Round(double(h->Inner) - t)) * factor);
            if (r >= 1)
                f.W().Line("CI" + IntText(r) + ";");
            else
                f.PA(c);
            f.W().PU();
        }
        // The English and French file names are the same.
        files.push_back(TOutputFile{Lang(language, "BOHR_FRS.PLT", "DRIL_MIL.PLT", "DRIL_MIL.PLT"), f.W().TakeText()});
        break;
    }
    }
    return files;
}

} // namespace corvenna
