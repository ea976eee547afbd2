#pragma once
// Drawing primitives of the renderer, in internal units. On a raster image
// with an axis-aligned mapping they are drawn in device pixels through the
// raster engine's fast paths (whole-pixel ellipses, flat-capped wide lines,
// cosmetic lines, polygon fills); on any other device they go through the
// painter's own transform as exact vector shapes.

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <QVector>

#include "model/types.h"

namespace corvenna {

class TRenderPrims {
public:
    TRenderPrims(QPainter& painter, const QTransform& boardToDevice);

    bool Fast() const { return Fast_; }
    QPainter& Painter() { return P_; }
    // Raster operation of the following drawing (transparent display).
    void SetMode(QPainter::CompositionMode m);
    // Runs f with the board transform on the painter (for code that draws
    // through the painter itself).
    template <class F> void WithBoardTransform(F&& f)
    {
        if (!Fast_) {
            f(P_);
            return;
        }
        P_.save();
        P_.setTransform(T_);
        f(P_);
        P_.restore();
        Pen_ = {};
        BrushSet_ = false;
    }

    void FillRect(const QRectF& r, QColor c);
    void Disc(QPointF centre, double r, QColor c);
    // A disc with a one-pixel outline in another colour.
    void OutlinedDisc(QPointF centre, double r, QColor fill, QColor outline);
    void HollowCircle(QPointF centre, double r, QColor c);
    // A polyline of the given width with round ends and joins.
    void Capsules(const QPolygonF& pts, double width, QColor c, bool closed);
    void Capsules(const TPunkt* pts, size_t n, double width, QColor c, bool closed);
    void Polygon(const QPolygonF& pts, QColor c);
    void Polygon(const TPunkt* pts, size_t n, QColor c);
    // A filled polygon outlined with a wide round pen.
    void OutlinedPolygon(const QPolygonF& pts, double width, QColor c);
    // Lines of a pixel width (0 or 1: one pixel).
    void PixelLines(const QVector<QLineF>& lines, QColor c, int widthPx = 0);
    void PixelLine(QPointF a, QPointF b, QColor c);
    // An arc of pen width `width` on radius rMid from start, counter-clockwise
    // over span degrees (360: the whole circle); filled: the chord closes it.
    void Arc(QPointF centre, double rMid, double width, int start, int span, QColor c, bool filled);

private:
    template <class Pt> void CapsulesOf(const Pt* pts, size_t n, double width, QColor c, bool closed);
    template <class Pt> void PolygonOf(const Pt* pts, size_t n, QColor c);
    QPointF Map(TPunkt p) const { return QPointF(Sx_ * p.X + Dx_, Sy_ * p.Y + Dy_); }
    QPointF Map(QPointF p) const { return QPointF(Sx_ * p.x() + Dx_, Sy_ * p.y() + Dy_); }
    QRect DeviceSquare(QPointF centre, double r) const;
    void UsePen(QColor c, double width, Qt::PenCapStyle cap);
    void UseNoPen();
    void UseBrush(QColor c);
    void UseNoBrush();
    QPolygonF ArcPoints(QPointF centre, double r, int start, int span) const;

    QPainter& P_;
    QTransform T_;
    bool Fast_ = false;
    double Sx_ = 1, Sy_ = 1, Dx_ = 0, Dy_ = 0, Scale_ = 1;

    struct TPenKey {
        bool Set = false;
        bool None = false;
        QRgb Colour = 0;
        double Width = -1;
        Qt::PenCapStyle Cap = Qt::RoundCap;
    } Pen_;
    bool BrushSet_ = false;
    bool BrushNone_ = false;
    QRgb Brush_ = 0;
};

} // namespace corvenna
