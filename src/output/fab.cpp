/*
 * Builds everything a board house gets for one board. FabPackage decides the copper stack once and
 * collects the layers to plot. It renders each layer through the Gerber plotter into a named byte
 * buffer, then appends one drill file, or in conformant mode a plated and a non-plated one.
 * SideHas decides whether a solder or paste mask is worth writing.
 */
#include "output/fab.h"

#include "output/drill_holes.h"
#include "output/excellon.h"
#include "output/gerber_export.h"

namespace corvenna {

std::string DrillFileName(int sprache)
{
    // Languages 0 and 2 get their own names; every other value, 1 included, gets the default.
    switch (sprache) {
    case 0: return "Bohrdaten.DRL";
    case 2: return "Percage.DRL";
    default: return "Drill.DRL";
    }
}

namespace {

// True as soon as one counted pad is visible on the mask layer; with smdOnly only SMD pads count,
// so paste masks follow SMD pads and solder masks follow both kinds.
bool SideHas(const ObjektList& objects, TGerberLayer mask, bool smdOnly)
{
    for (const auto& o : objects)
        if ((o->Kind == KindSmdPad || (!smdOnly && o->Kind == KindPad)) && GerberSichtbar(*o, mask))
            return true;
    return false;
}

} // namespace

std::vector<TFabFile> FabPackage(const TBoardSettings& board, ObjektList& objects, const TFabOptions& options)
{
    // The stack is decided once, and with inner layers all four copper
    // layers are written, so the files number one consistent stack.
    const int stack = CopperStack(board, objects);
    std::vector<TGerberLayer> layers;
    for (TGerberLayer l : {TGerberLayer::C1, TGerberLayer::S1, TGerberLayer::C2, TGerberLayer::S2, TGerberLayer::I1,
                           TGerberLayer::I2, TGerberLayer::O}) {
        const bool copper = IsCopperLayer(GerberLayerNumber(l));
        // With a four-layer stack every copper layer is kept even when empty, so the numbered
        // files describe one whole stack.
        if ((stack == 4 && copper) || LayerInUse(board, objects, l))
            layers.push_back(l);
    }
    for (TGerberLayer l : {TGerberLayer::SolderMask1, TGerberLayer::SolderMask2})
        if (SideHas(objects, l, false))
            layers.push_back(l);
    for (TGerberLayer l : {TGerberLayer::SmdMask1, TGerberLayer::SmdMask2})
        if (SideHas(objects, l, true))
            layers.push_back(l);

    std::vector<TFabFile> files;
    for (TGerberLayer l : layers) {
        TGerberOptions o = DefaultGerberOptions(l);
        o.Spiegeln = false;
        o.Conformant = options.Conformant;
        o.CopperLayers = stack;
        o.SameCoordinates = true;
        o.Sprache = options.Sprache;
        TFabFile f{GerberFileName(l, options.Sprache), {}};
        PlotteGerberfile(board, objects, o, {}, &f.Bytes);
        files.push_back(std::move(f));
    }
    TDrillOptions d;
    d.Conformant = options.Conformant;
    d.CopperLayers = stack;
    d.SameCoordinates = true;
    if (!options.Conformant) {
        // A default filter asks whether the board has any hole at all; without one no drill file
        // is written.
        if (!DrillTools(objects, THoleFilter{}).empty())
            files.push_back(TFabFile{DrillFileName(options.Sprache), ExcellonText(board, objects, d)});
        return files;
    }
    // A board house plates the holes of one file and not those of the other.
    const std::string base = DrillFileName(options.Sprache);
    // Drops the four-character extension: "Drill.DRL" becomes "Drill", then "Drill_PTH.DRL".
    const std::string stem = base.substr(0, base.size() - 4);
    for (const bool plated : {true, false}) {
        // Each pass admits one kind only: vias for the plated file, the other pads for the
        // non-plated one; a kind with no holes writes no file.
        d.Vias = plated;
        d.Bohrungen = !plated;
        if (!DrillTools(objects, d.Filter()).empty())
            files.push_back(TFabFile{stem + (plated ? "_PTH.DRL" : "_NPTH.DRL"), ExcellonText(board, objects, d)});
    }
    return files;
}

} // namespace corvenna
