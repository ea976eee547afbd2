#pragma once
// Drawing of a board and its objects through a QPainter that carries a
// board -> device transform. The screen, image export, printing and the
// photo view all draw with this one renderer.

#include "model/objekt.h"
#include "view/colours.h"
#include "view/render_prims.h"
#include "view/template_image.h"

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QTransform>

#include <array>
#include <functional>
#include <vector>

namespace corvenna {

// Everything the drawing reads besides the objects themselves.
struct TRenderState {
    TFarbschema Colours = DefaultScheme();
    QColor ViaColor{18, 127, 150};
    TLayerState Layers;
    int32_t BoardWidth = 16000;
    int32_t BoardHeight = 10000;

    // grid
    bool GridVisible = true;
    double GridPitch = 127.0;
    int GridMarking = 4;
    int32_t OriginX = 0; // thousandths of an internal unit
    int32_t OriginY = 0;

    // program-wide drawing switches
    bool ScreenCanvas = true;     // the board view (margin and pixel sizes of the screen)
    bool PhotoView = false;
    bool PhotoFromBelow = false;
    bool PhotoSilkscreen = true;      // the photo view shows the visible side's silkscreen
    bool PhotoXRay = false;           // ... and lets the far side shine through
    bool MaskMode = false;
    bool MonoPrint = false;
    QColor MonoColor{Qt::black};
    bool SolderMaskPrint = false;
    int32_t PadMaskAllowance = 0;
    int32_t SMDMaskAllowance = 0;
    int32_t LineMaskAllowance = 0;
    bool SolderMaskTool = false;
    bool Transparent = false;
    bool WhiteHoles = false;
    bool VirtualNodes = true;
    bool TestTool = false;            // the connection test hides handles
    bool RoutingTool = false;         // autorouter or track tool: selected rubberbands in fuchsia

    // The scanned templates of side 1 and side 2; the one of the active
    // layer's side lies over the background (never in the photo view).
    std::array<TTemplateImage, 2> Templates;
};

// The draw order of the seven layers for an active layer.
std::array<int, 7> LayerOrder(int activeLayer);

// The contrast colour of autorouted tracks.
QColor ContrastColour(QColor c);

class TBoardRenderer {
public:
    // boardToDevice maps internal units to device pixels; clip is the board
    // area to draw (internal units); objects whose bounds miss it are skipped.
    TBoardRenderer(QPainter& painter, const TRenderState& state, const QTransform& boardToDevice,
                   const QRectF& clipBoard);

    // The whole board: background with ground plane, clearances, grid, layers,
    // drill holes, handles, rubberbands. planeDrawn: the caller has drawn
    // the background and the ground plane already (a cached picture).
    void PaintBoard(ObjektList& list, bool planeDrawn = false);

    void DrawBackground();
    void DrawClearances(ObjektList& list);
    // The template of the active layer's side, when it is shown.
    void DrawTemplateImage();
    // The clearances and thermal spokes of the given objects (indexes into
    // list, in list order), which the caller found on the plane's layer and
    // in the clip area.
    void DrawClearancesOf(const ObjektList& list, const std::vector<uint32_t>& which);
    void DrawGrid();
    void DrawLayers(ObjektList& list, bool exportedOnly);
    void DrawDrillHoles(ObjektList& list, bool exportedOnly);
    void DrawConnections(const TObjekt& pad, const ObjektList& list);

    void DrawObject(TObjekt& o);
    void DrawObjectInColor(TObjekt& o, QColor colour,
                           QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver);
    void DrawClearance(const TObjekt& o);
    void DrawThermals(const TObjekt& pad);
    void DrawNodeHandles(const TObjekt& o);

    bool IsObjectInClip(const TObjekt& o) const;
    double Zoom() const { return Zoom_; }
    // One device pixel in internal units.
    double Pixel() const { return 1.0 / Zoom_; }

    QColor GroundFillColor;

    TRenderPrims& Prims() { return D_; }

private:
    // One walk over the list sorts what a paint draws, so that the passes
    // after it touch only their own objects.
    void Classify(const ObjektList& list, bool exportedOnly);
    bool InClip(size_t index) const { return index < InClip_.size() ? InClip_[index] != 0 : true; }
    void DrawIndexed(ObjektList& list, const std::vector<uint32_t>& which);
    void SetObjectColor(const TObjekt& o);
    QColor LayerColour(int layer) const;
    QColor ClearanceColour(const TObjekt& o) const;
    QColor ThermalColour(const TObjekt& pad) const;
    void DrawPad(TObjekt& o, QColor colour);
    void DrawSmdPad(const TObjekt& o);
    void DrawCircle(const TObjekt& o);
    void DrawTrack(const TObjekt& o);
    void DrawZone(const TObjekt& o);
    void DrawText(TObjekt& o);
    void DrawLegacyText(const TObjekt& o);
    void DrawCircleHandles(const TObjekt& o);
    bool OnSomeVisibleLayer(const TObjekt& o) const;

    QPainter& P_;
    TRenderPrims D_;
    // Colours of the scheme, looked up once per paint.
    std::array<QColor, 8> LayerColours_;
    QColor Background_;
    bool Raster_ = false;
    const TRenderState& S_;
    QTransform T_;
    QRectF Clip_;
    double Zoom_;
    std::vector<uint8_t> InClip_;
    const ObjektList* ClipList_ = nullptr;
    bool ClassifiedExported_ = false;
    struct TPaintLists {
        std::array<std::vector<uint32_t>, 8> Objects; // not pads, not selected, by layer
        std::array<std::vector<uint32_t>, 8> Pads;    // by the pass that draws them last
        std::vector<uint32_t> Selected;
        std::vector<uint32_t> Handles;
        std::vector<uint32_t> Holes;
        std::vector<uint32_t> Connected;
    } Lists_;
    // Current object colour and raster mode (transparent display).
    QColor Colour_;
    QPainter::CompositionMode Mode_ = QPainter::CompositionMode_SourceOver;
    bool InHighlight_ = false;
};

} // namespace corvenna
