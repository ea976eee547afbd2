#include "output/fab.h"

#include "output/drill_holes.h"
#include "output/excellon.h"
#include "output/gerber_export.h"

#include <array>

namespace corvenna {

std::string DrillFileName(int sprache)
{
    switch (sprache) {
    case 0: return "Bohrdaten.DRL";
    case 2: return "Percage.DRL";
    default: return "Drill.DRL";
    }
}

namespace {

bool LayerInUse(const TBoardSettings& board, const ObjektList& objects, TGerberLayer layer)
{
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
    std::vector<TGerberLayer> layers;
    for (TGerberLayer l : {TGerberLayer::C1, TGerberLayer::S1, TGerberLayer::C2, TGerberLayer::S2, TGerberLayer::I1,
                           TGerberLayer::I2, TGerberLayer::O})
        if (LayerInUse(board, objects, l))
            layers.push_back(l);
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
        o.Sprache = options.Sprache;
        TFabFile f{GerberFileName(l, options.Sprache), {}};
        PlotteGerberfile(board, objects, o, {}, &f.Bytes);
        files.push_back(std::move(f));
    }
    if (!DrillTools(objects, THoleFilter{}).empty()) {
        TDrillOptions d;
        d.Conformant = options.Conformant;
        files.push_back(TFabFile{DrillFileName(options.Sprache), ExcellonText(board, objects, d)});
    }
    return files;
}

} // namespace corvenna
