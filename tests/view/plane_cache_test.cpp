#include "view/plane_cache.h"

#include "model/bounds.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace corvenna {
namespace {

// A plane on C1 with every kind of shape that cuts or bridges it.
ObjektList PlaneBoard()
{
    ObjektList l;
    for (int i = 0; i < 6; ++i) {
        auto pad = InitPad({float(300 + 400 * i), -400}, LayerC1, ShapeRound, 30, 80);
        pad->Clearance = 40;
        pad->OptionA = i % 2;
        ApplyThermalDefaults(*pad);
        l.push_back(std::move(pad));
    }
    auto via = InitPad({1200, -1500}, LayerC2, ShapeRound, 20, 50);
    via->Plated = 1;
    via->Clearance = 30;
    l.push_back(std::move(via));
    l.push_back(InitPad({2000, -1500}, LayerC1, ShapeOctagonH, 30, 70));
    l.back()->Clearance = 25;
    l.back()->OptionA = 1;
    ApplyThermalDefaults(*l.back());
    auto t = InitTrack(40, LayerC1);
    AddPoint(*t, {100, -900});
    AddPoint(*t, {1500, -900});
    AddPoint(*t, {1500, -1200});
    t->Clearance = 30;
    l.push_back(std::move(t));
    auto z = InitZone(20, LayerC1);
    for (TPunkt p : {TPunkt{1800, -2000}, TPunkt{2400, -2000}, TPunkt{2400, -2600}})
        AddPoint(*z, p);
    z->Closed = 1;
    z->Clearance = 50;
    l.push_back(std::move(z));
    auto keep = InitZone(10, LayerC1);
    for (TPunkt p : {TPunkt{200, -2200}, TPunkt{700, -2200}, TPunkt{700, -2700}, TPunkt{200, -2700}})
        AddPoint(*keep, p);
    keep->Closed = 1;
    keep->KeepOut = 1;
    l.push_back(std::move(keep));
    l.push_back(InitCircle({1000, -2400}, 200, 150, LayerC1, 0));
    l.back()->Clearance = 20;
    return l;
}

struct TView {
    TRenderState State;
    QTransform T{0.25, 0, 0, -0.25, 3, 2}; // an odd offset: pixels do not fall on whole units
    QSize Size{760, 760};
    TView()
    {
        State.BoardWidth = 3000;
        State.BoardHeight = 3000;
        State.Layers.ActiveLayer = LayerC1;
        State.Layers.AutoMasseOn[LayerC1] = 1;
    }
};

QImage Fresh(ObjektList& l, const TView& v)
{
    TPlaneCache c;
    QImage out(v.Size, QImage::Format_RGB32);
    QPainter p(&out);
    c.Paint(p, QRect(QPoint(0, 0), v.Size), v.Size, v.State, v.T, l);
    return c.Picture();
}

// The kept picture after each edit equals a picture built from scratch, and
// only a part of it was rebuilt.
TEST(PlaneCache, FollowsEditsExactly)
{
    TView v;
    ObjektList l = PlaneBoard();
    TPlaneCache kept;
    QImage sink(v.Size, QImage::Format_RGB32);
    const QRect all(QPoint(0, 0), v.Size);
    {
        QPainter p(&sink);
        kept.Paint(p, all, v.Size, v.State, v.T, l);
    }
    const std::pair<const char*, std::function<void(ObjektList&)>> edits[] = {
        {"move a thermal pad", [](ObjektList& l) { MoveObjekt(*l[1], 130, -70); }},
        {"grow a clearance", [](ObjektList& l) { l[2]->Clearance = 90; }},
        {"thermal off", [](ObjektList& l) { l[3]->OptionA = 0; }},
        {"spokes changed", [](ObjektList& l) { l[1]->Spokes = 0xFF; }},
        {"delete the track", [](ObjektList& l) { l.erase(l.begin() + 8); }},
        {"add a track", [](ObjektList& l) {
             auto t = InitTrack(60, LayerC1);
             AddPoint(*t, {2600, -300});
             AddPoint(*t, {2600, -2800});
             t->Clearance = 40;
             l.insert(l.begin() + 2, std::move(t));
         }},
        {"to the other side", [](ObjektList& l) { l[0]->Layer = LayerC2; }},
        {"move the keep-out area", [](ObjektList& l) { MoveObjekt(*l.back(), 300, 0); }},
        {"replace the list (undo)", [](ObjektList& l) {
             ObjektList old = PlaneBoard();
             l.swap(old);
         }},
        {"selection only", [](ObjektList& l) {
             for (auto& o : l)
                 o->Selected = 1;
         }},
    };
    for (const auto& [name, edit] : edits) {
        edit(l);
        {
            QPainter p(&sink);
            kept.Paint(p, all, v.Size, v.State, v.T, l);
        }
        EXPECT_EQ(kept.Picture(), Fresh(l, v)) << name;
        EXPECT_LT(kept.RebuiltPixels(), int64_t(v.Size.width()) * v.Size.height() / 2) << name;
        if (std::string(name) == "selection only") {
            EXPECT_EQ(kept.RebuiltPixels(), 0);
        }
    }
}

// A change all over the plane (many objects moved, as an undo of a large
// move does) is gathered in tiles and, with a budget, followed slice by
// slice: each paint rebuilds about the budget, and the slices end in the
// exact picture.
TEST(PlaneCache, LargeChangesFollowInSlices)
{
    TView v;
    ObjektList l;
    for (int i = 0; i < 100; ++i) {
        auto pad = InitPad({float(150 + 280 * (i % 10)), -float(150 + 280 * (i / 10))}, LayerC1, ShapeRound, 20, 50);
        pad->Clearance = 30;
        pad->OptionA = i % 3 == 0;
        ApplyThermalDefaults(*pad);
        l.push_back(std::move(pad));
    }
    TPlaneCache kept;
    const int64_t budget = int64_t(v.Size.width()) * v.Size.height() / 4;
    kept.SetSliceBudget(budget);
    QImage sink(v.Size, QImage::Format_RGB32);
    auto paint = [&](const QRect& area) {
        QPainter p(&sink);
        kept.Paint(p, area, v.Size, v.State, v.T, l);
    };
    paint(QRect(QPoint(0, 0), v.Size));
    EXPECT_FALSE(kept.HasStale()); // a new picture is built whole
    for (auto& o : l)
        MoveObjekt(*o, 90, -60);
    paint(QRect(QPoint(0, 0), v.Size));
    EXPECT_TRUE(kept.HasStale());
    EXPECT_LE(kept.RebuiltPixels(), budget + 64 * v.Size.width());
    int slices = 1;
    while (kept.HasStale() && slices < 20) {
        const QRect next = kept.NextSlice(v.Size, v.State, v.T);
        ASSERT_FALSE(next.isEmpty());
        paint(next);
        EXPECT_GT(kept.RebuiltPixels(), 0);
        EXPECT_LE(kept.RebuiltPixels(), budget + 64 * v.Size.width());
        ++slices;
    }
    EXPECT_FALSE(kept.HasStale());
    EXPECT_GE(slices, 3);
    EXPECT_LE(slices, 6);
    EXPECT_EQ(kept.Picture(), Fresh(l, v));
    // Without a budget the same change is followed in one paint.
    kept.SetSliceBudget(0);
    for (auto& o : l)
        MoveObjekt(*o, -90, 60);
    paint(QRect(QPoint(0, 0), v.Size));
    EXPECT_FALSE(kept.HasStale());
    EXPECT_EQ(kept.Picture(), Fresh(l, v));
}

// Many changed objects in a small area are gathered in tiles that reach
// beyond it: a paint of just the area still leaves nothing stale, so no
// further repaint follows.
TEST(PlaneCache, ManyChangesInASmallAreaLeaveNothingStale)
{
    TView v;
    ObjektList l = PlaneBoard();
    const size_t first = l.size();
    for (int i = 0; i < 40; ++i) {
        l.push_back(InitPad({float(1203 + 30 * (i % 8)), -float(603 + 30 * (i / 8))}, LayerC1, ShapeRound, 5, 10));
        l.back()->Clearance = 5;
    }
    TPlaneCache kept;
    QImage sink(v.Size, QImage::Format_RGB32);
    {
        QPainter p(&sink);
        kept.Paint(p, QRect(QPoint(0, 0), v.Size), v.Size, v.State, v.T, l);
    }
    QRectF changed;
    for (size_t i = first; i < l.size(); ++i) {
        const TRect b0 = ObjectBounds(*l[i]);
        MoveObjekt(*l[i], 10, 0);
        const TRect b1 = ObjectBounds(*l[i]).United(b0);
        changed |= v.T.mapRect(QRectF(QPointF(b1.Left, b1.Top), QPointF(b1.Right, b1.Bottom)));
    }
    const QRect area = changed.toAlignedRect().adjusted(-6, -6, 6, 6);
    {
        QPainter p(&sink);
        kept.Paint(p, area, v.Size, v.State, v.T, l);
    }
    EXPECT_FALSE(kept.HasStale());
    EXPECT_EQ(kept.Picture(), Fresh(l, v));
}

// Scrolling keeps what stays in view; zooming builds the picture anew.
TEST(PlaneCache, ScrollKeepsZoomRebuilds)
{
    TView v;
    ObjektList l = PlaneBoard();
    TPlaneCache kept;
    QImage sink(v.Size, QImage::Format_RGB32);
    const QRect all(QPoint(0, 0), v.Size);
    auto paint = [&] {
        QPainter p(&sink);
        kept.Paint(p, all, v.Size, v.State, v.T, l);
    };
    paint();
    v.T = v.T * QTransform::fromTranslate(-40, 25);
    paint();
    EXPECT_EQ(kept.Picture(), Fresh(l, v));
    EXPECT_EQ(kept.RebuiltPixels(), 40 * 760 + 25 * 760 - 40 * 25);
    v.T = QTransform(0.3, 0, 0, -0.3, 0, 0);
    paint();
    EXPECT_EQ(kept.RebuiltPixels(), int64_t(760) * 760);
    EXPECT_EQ(kept.Picture(), Fresh(l, v));
}

} // namespace
} // namespace corvenna
