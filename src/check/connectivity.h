#pragma once
// The connection search: which objects of a board are joined electrically,
// through overlapping copper on shared layers, through-plated pads, and the
// automatic ground plane of a layer.

#include "check/shape_test.h"
#include "check/spatial_index.h"
#include "model/platine.h"

#include <QImage>
#include <QRegion>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace corvenna {

// The plane of one layer as the search sees it: the black-and-white plane
// picture at 2000 pixels along the larger board side, split into connected
// (4-neighbour) pieces on demand.
class TPlaneRaster {
public:
    static constexpr int Size = 2000;

    TPlaneRaster(const ObjektList& objects, int layer, int32_t boardWidth, int32_t boardHeight);
    // The piece of plane at a board point: > 0, or 0 when the point is not on
    // plane copper (outside the board, in a clearance, in a keep-out area).
    int32_t PieceAt(TPunkt p);
    // The pieces the object's copper lies in, each once (none for an object
    // off the board or with no copper on plane pixels). A piece is found
    // wherever the copper is, so an object that starts off the board, or
    // whose reference point sits in another object's clearance, still meets
    // the plane it lies in.
    void PiecesOf(const TObjekt& o, std::vector<int32_t>& pieces);
    const QImage& Image() const { return image_; }
    bool PixelOf(TPunkt p, int& px, int& py) const;

private:
    struct TRun {
        int32_t X0 = 0, X1 = 0; // white pixels X0 .. X1 of one row
    };
    void BuildRuns();
    int32_t Root(int32_t run);
    int32_t Label(int32_t run);

    QImage image_;
    double scale_ = 0.0;
    // The white runs of every row, joined into pieces by union-find; a piece
    // gets its number when it is first asked for. Far less memory to touch
    // than a label per pixel.
    bool runsBuilt_ = false;
    std::vector<TRun> runs_;
    std::vector<int32_t> rowStart_; // runs of row y: rowStart_[y] .. rowStart_[y + 1] - 1
    std::vector<int32_t> parent_;
    std::vector<int32_t> rootLabel_; // 0 until numbered
    int32_t nextLabel_ = 1;
};

// Whether the given region (in internal units) shares a cell with the object's
// copper region, building only the part of the latter inside the former's box.
bool RegionsMeet(const QRegion& region, const TObjekt& o);
// Whether the copper regions of two objects share a cell (layers aside).
bool CopperMeets(const TObjekt& a, const TObjekt& b);

// The board grown by 10 mm and margin on every side (internal units): the
// checks build regions only inside it, since copper farther off the board
// is never made, and so no object, however large, costs more than the board.
QRect CheckClip(const TBoardSettings& board, int32_t margin = 0);

class TNetSearch {
public:
    struct Options {
        IndexMode Index = DefaultIndexMode();
    };

    // The object list stays owned by the caller; the search marks objects
    // through their Selected flag and caches copper regions in RegionCache.
    TNetSearch(ObjektList& objects, const TBoardSettings& board);
    TNetSearch(ObjektList& objects, const TBoardSettings& board, Options options);
    ~TNetSearch();

    // Marks the object and everything electrically connected to it.
    // Returns the number of objects newly marked.
    int MarkiereNetz(int index);
    // The objects the last MarkiereNetz marked, in the order it reached them.
    const std::vector<int>& LastMarked() const { return lastMarked_; }

    // While set, objects for which it returns true are never visited
    // (the design rule check skips members of nets it has already computed).
    void SetSkip(std::function<bool(int)> skip) { skip_ = std::move(skip); }
    // Polled while the search runs; once it returns true the search stops
    // (the marks then hold only part of a net) and Cancelled() stays true.
    void SetCancel(std::function<bool()> cancel) { cancel_ = std::move(cancel); }
    bool Cancelled() const { return cancelled_; }

    // The copper shape of an object on the 1/100 mm grid, built once and cached.
    const QRegion& CopperRegion(int index);
    // True when region lies completely inside one keep-out area of the
    // object's own layer.
    bool InsideKeepOut(int index, const QRegion& region);
    // The copper of the object lies completely inside a keep-out area (cached).
    bool InsideKeepOut(int index);
    // Whether a keep-out area of the object's layer lies within r.
    bool KeepOutNear(int index, const TRect& r);
    // The bounding rectangle used for the pairwise tests.
    const TRect& Bounds(int index) const { return bounds_[size_t(index)]; }
    const TRectIndex& Index() const { return index_; }
    // The exact shape of an object, built once.
    const TShape& Shape(int index);
    // Deletes every cached region of every object.
    void ClearRegionCaches();
    // The plane raster of a layer, created on first use.
    TPlaneRaster& Raster(int layer);

private:
    bool OwnCopperInsideKeepOut(int index);
    QRegion KeepOutWithin(int keep, const QRect& box);
    bool Connected(int a, int b);
    void ConnectThroughPlane(int a, int layer, std::vector<int>& work);
    const std::vector<int>& PlaneCandidates(int layer, int32_t piece);
    bool PlaneCandidate(int b, int layer);
    void Mark(int index, std::vector<int>& work);

    ObjektList& objects_;
    const TBoardSettings& board_;
    Options options_;
    QRect clip_;
    std::vector<TRect> bounds_;
    TRectIndex index_;
    TRectIndex keepOutIndex_;
    std::vector<int8_t> insideKeepOut_; // -1 unknown
    std::vector<std::unique_ptr<TShape>> shapes_;
    std::array<std::unique_ptr<TPlaneRaster>, 8> rasters_;
    // Per layer: the plane candidates grouped by the piece they touch.
    std::array<std::vector<std::vector<int>>, 8> candidates_;
    std::array<bool, 8> candidatesBuilt_{};
    // Pieces whose candidates one MarkiereNetz call has already taken in:
    // piecesDone_[layer][piece] == epoch_.
    std::array<std::vector<uint32_t>, 8> piecesDone_;
    uint32_t epoch_ = 0;
    std::function<bool(int)> skip_;
    std::function<bool()> cancel_;
    bool cancelled_ = false;
    uint32_t polls_ = 0;
    bool StopNow();
    std::vector<int> query_;
    std::vector<int> lastMarked_;
};

// The connection test of the test tool: clears every mark and cached region,
// then, when picked names a copper object that is no keep-out area, marks its
// net. Returns the number of marked objects (0 when nothing was marked), or
// -1 with every mark cleared when cancel asked the search to stop.
int TesteVerbindung(ObjektList& objects, const TBoardSettings& board, int picked,
                    const std::function<bool()>& cancel = {});

// The indexes of the objects connected to start (start included), in list
// order; the marks of the objects are left as they were found.
std::vector<int> NetOf(ObjektList& objects, const TBoardSettings& board, int start);

} // namespace corvenna
