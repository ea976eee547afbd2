/*
 * Draws the printed page through the board renderer and keeps the print window's scale and offset
 * in TPrintOptions. The free functions turn the options into a TPageMapping for the printer, the
 * preview or the clipboard bitmap. DrawPrintPage hands that mapping to TPagePainter, which walks
 * the tiles from FirstTileOrigin and, for each tile, builds a TBoardRenderer and draws the fill,
 * template, crosses, outline, ticked layers, holes, solder masks and drill plan in that order. The
 * painter switches fields of its TRenderState around single drawings, because the renderer reads
 * them from there. PrintPageOn adds the info line and moves to the printable area, and PrintToPdf
 * runs it once per copy.
 */
#include "view/print_page.h"

#include "model/bounds.h"
#include "view/image_export.h"
#include "view/render.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>
#include <cstdlib>

namespace corvenna {

namespace {

// The order in which FillBoard looks for the fill colour: the first ticked layer that matches
// wins.
constexpr std::array<int, 4> CopperOrder{LayerC1, LayerC2, LayerI1, LayerI2};
// Layers are drawn in this order, so later entries lie over earlier ones; the holes follow the
// same order.
constexpr std::array<int, 7> PrintOrder{LayerI1, LayerI2, LayerC1, LayerC2, LayerS1, LayerS2, LayerO};

// At 1:1, or with a non-positive divisor, this gives 1, so the mappings never divide by zero or
// flip sign. Scale position 20 gives 10 / 20 = 0.5, which doubles the mapping factors.
double Divisor(const TPrintOptions& o) { return o.OneToOne || o.ScaleDivisor <= 0 ? 1.0 : o.ScaleDivisor; }

// Draws the tiles of one page. The renderer takes the switches of the
// printed drawing (MonoPrint, MonoColor, SolderMaskPrint) from State_,
// which the steps below change around single drawings.
class TPagePainter {
public:
    // List_ binds *b.Objects, so Objects must not be null (DrawPrintPage checks this). Base_ keeps
    // the painter's transform at entry for every tile.
    TPagePainter(QPainter& p, const TPrintOptions& o, TPrintBoard& b, const TPageMapping& m)
        : P_(p), O_(o), B_(b), M_(m), List_(*b.Objects), Base_(p.transform())
    {
        // These switches hold for the whole page; only MonoPrint, MonoColor and SolderMaskPrint
        // change later.
        State_.ScreenCanvas = false;
        State_.GridVisible = false;
        State_.BoardWidth = b.BoardWidth;
        State_.BoardHeight = b.BoardHeight;
        State_.PadMaskAllowance = o.PadMaskAllowance;
        State_.SMDMaskAllowance = o.SMDMaskAllowance;
        State_.LineMaskAllowance = o.LineMaskAllowance;
        State_.Layers.AutoMasseOn = b.AutoMasseOn;
    }

    void Page()
    {
        // FillBoard and DrawPrintLayer compare against MonoPrint, so it must be set before the
        // first tile.
        State_.MonoPrint = O_.Negative;
        const QPointF first = FirstTileOrigin(O_, B_);
        // A count of zero or less still draws one tile, and more than 20 are cut to 20.
        const int nx = std::clamp(O_.TileCountX, MinTiles, MaxTiles);
        const int ny = std::clamp(O_.TileCountY, MinTiles, MaxTiles);
        // Lowering the origin by board width plus spacing shifts tile i by that much on the
        // device. Rows go down because Sy is negative while the origin's y grows.
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                Tile(QPointF(first.x() - double(B_.BoardWidth + O_.TileSpacing) * i,
                             first.y() + double(B_.BoardHeight + O_.TileSpacing) * j));
        // Leaves the painter with its transform at entry, whatever the tiles' drawings set.
        P_.setTransform(Base_);
    }

private:
    QColor PrintColor(int layer) const { return O_.Colours[size_t(layer)]; }
    bool Ticked(int layer) const { return O_.Layers[size_t(layer)]; }
    bool Plane(int layer) const { return B_.AutoMasseOn[size_t(layer)] != 0; }
    QColor Ink(QColor c) const { return O_.Negative ? QColor(Qt::white) : c; }
    // Board to the painter's coordinates at entry, and on to the device.
    QTransform LocalTransform() const
    {
        // With 1200 dpi, Sx = 1200 / 2540 ≈ 0.472, and Origin.x = -100, board x 0 lands at about
        // 47 device units.
        return QTransform(M_.Sx, 0, 0, M_.Sy, -M_.Sx * Origin_.x(), -M_.Sy * Origin_.y());
    }
    // Qt applies the left factor first: board to local, then Base_.
    QTransform TileTransform() const { return LocalTransform() * Base_; }

    void Tile(QPointF origin)
    {
        Origin_ = origin;
        const QTransform t = TileTransform();
        // The board covers x 0 .. width and y -height .. 0; the fill, crosses and frame use the
        // same rectangle.
        const QRectF board(0, -double(B_.BoardHeight), B_.BoardWidth, B_.BoardHeight);
        TBoardRenderer r(P_, State_, t, board);
        // R_ points at a renderer on this stack frame, so it is valid only inside Tile and is
        // cleared before the return.
        R_ = &r;
        FillBoard();
        if (O_.Template)
            DrawPrintTemplates();
        if (O_.Crosses)
            DrawRegistrationCrosses();
        if (O_.Outline)
            DrawBoardFrame();
        for (int n : PrintOrder)
            if (Ticked(n))
                DrawPrintLayer(n);
        for (int n : PrintOrder)
            if (Ticked(n))
                DrawPrintHoles(n);
        if (O_.Special[slMask1])
            DrawSolderMask(LayerC1);
        if (O_.Special[slMask2])
            DrawSolderMask(LayerC2);
        if (O_.Special[slDrillPlan])
            DrawDrillPlan();
        R_ = nullptr;
    }

    void FillBoard()
    {
        // plane: whether any ticked copper layer has a ground plane. When that equals MonoPrint,
        // nothing is filled: a positive print without planes stays paper. Otherwise a positive
        // print with C2 ticked as plane fills with C2's colour, and MonoColor keeps that colour
        // for DrawPrintLayer.
        bool plane = false;
        for (int l : CopperOrder)
            plane = plane || (Ticked(l) && Plane(l));
        if (plane == State_.MonoPrint)
            return;
        // A negative print fills with the first copper layer without plane;
        // when none is ticked the board stays paper.
        for (int l : CopperOrder)
            if (Ticked(l) && Plane(l) != State_.MonoPrint) {
                State_.MonoColor = PrintColor(l);
                R_->Prims().FillRect(QRectF(0, -double(B_.BoardHeight), B_.BoardWidth, B_.BoardHeight),
                                     State_.MonoColor);
                return;
            }
    }

    void DrawPrintLayer(int n)
    {
        const QColor c = Ink(PrintColor(n));
        // Only for a plane layer in the fill colour: first the clearances of every object on it,
        // then the thermals of pads with OptionA. Each is drawn while the object's Highlight is 1,
        // before the objects themselves.
        if (Plane(n) && PrintColor(n) == State_.MonoColor) {
            for (auto& o : List_)
                if (IsOnLayer(*o, n))
                    Highlighted(*o, [&] { R_->DrawClearance(*o); });
            for (auto& o : List_)
                if (o->Kind == KindPad && o->OptionA && IsOnLayer(*o, n))
                    Highlighted(*o, [&] { R_->DrawThermals(*o); });
        }
        // Pads wait for the next loop, and keep-out zones are not printed.
        for (auto& o : List_)
            if (o->Kind != KindPad && !(o->Kind == KindZone && o->KeepOut) && IsOnLayer(*o, n))
                R_->DrawObjectInColor(*o, c);
        // Pads lie on top of everything else of their layer.
        for (auto& o : List_)
            if (o->Kind == KindPad && IsOnLayer(*o, n))
                R_->DrawObjectInColor(*o, c);
    }

    // Sets Highlight to 1 for the single drawing and puts back the earlier value afterwards.
    template <class F> static void Highlighted(TObjekt& o, F&& draw)
    {
        const uint8_t was = o.Highlight;
        o.Highlight = 1;
        draw();
        o.Highlight = was;
    }

    void DrawPrintHoles(int n)
    {
        // Positive: white holes rimmed in the layer colour. Negative: holes in the layer colour
        // rimmed in white.
        const QColor brush = O_.Negative ? PrintColor(n) : QColor(Qt::white);
        const QColor pen = Ink(PrintColor(n));
        // d = 1 / divisor board units shifts the second diagonal; at divisor 0.5, d is 2.
        const double d = 1.0 / std::max(Divisor(O_), 1e-9);
        TRenderPrims& D = R_->Prims();
        for (auto& o : List_) {
            // Only pads on this layer with a positive hole radius are drawn.
            if (o->Kind != KindPad || !IsOnLayer(*o, n) || o->Inner <= 0)
                continue;
            const QPointF c(o->X, o->Y);
            if (o->Outer == o->Inner) {
                // A hole without copper: its rim and a cross.
                D.OutlinedDisc(c, o->Inner, brush, pen);
                // Here Outer equals Inner, so for Inner = 40 the disc has radius 40 and the cross
                // arms run from -20 to +20 around the centre.
                const double e = o->Outer / 2.0;
                D.PixelLines({QLineF(o->X - e, o->Y + e, o->X + e, o->Y - e),
                              QLineF(o->X + e - d, o->Y + e, o->X - e - d, o->Y - e)},
                             pen);
            } else {
                D.Disc(c, o->Inner, brush);
            }
        }
    }

    bool MaskKind(const TObjekt& o) const
    {
        if (o.Kind == KindPad)
            return O_.MaskPads;
        if (o.Kind == KindSmdPad)
            return O_.MaskSMDPads;
        return O_.MaskOther;
    }

    void DrawSolderMask(int side)
    {
        const QColor c = Ink(O_.SpecialColours[side == LayerC1 ? slMask1 : slMask2]);
        for (auto& o : List_) {
            if (!o->SolderMask || !IsOnLayer(*o, side) || !MaskKind(*o))
                continue;
            // The switch is on only for this one drawing, so no later drawing sees it.
            State_.SolderMaskPrint = true;
            R_->DrawObjectInColor(*o, c);
            State_.SolderMaskPrint = false;
        }
    }

    void DrawDrillPlan()
    {
        // The colour does not pass through Ink, so the plan keeps its own colour in a negative
        // too.
        const QColor c = O_.SpecialColours[slDrillPlan];
        const int32_t h = O_.DrillPlanTextHeight;
        const QTransform t = LocalTransform();
        QVector<QLineF> crosses;
        struct TLabel {
            QPointF At; // device: centre of the top edge
            QString Text;
        };
        std::vector<TLabel> labels;
        for (const auto& o : List_) {
            if (o->Kind != KindPad || o->Inner <= 0)
                continue;
            // Only pads on a copper layer or on layer O count.
            if (!IsCopperLayer(o->Layer) && o->Layer != LayerO)
                continue;
            // Each hole gets a cross whose arms reach 30 board units from its centre.
            crosses.append(QLineF(o->X - 30, o->Y + 30, o->X + 30, o->Y - 30));
            crosses.append(QLineF(o->X + 30, o->Y + 30, o->X - 30, o->Y - 30));
            // The anchor lies h + 20 units above the pad centre. It is mapped only to the
            // painter's entry coordinates, because the text is drawn with Base_ set.
            labels.push_back({t.map(QPointF(o->X, double(o->Y) + h + 20)), DrillPlanLabel(o->Inner, O_.MilUnit)});
        }
        R_->Prims().PixelLines(crosses, c);
        if (labels.empty())
            return;
        // The labels read the right way round on a mirrored print too.
        P_.save();
        // With Base_ alone, the tile's mirror no longer applies to the glyphs; the positions were
        // mapped already.
        P_.setTransform(Base_);
        QFont f(QStringLiteral("Arial"));
        // The text height in device pixels is at least 1. For example, h = 100 with Sy = -0.472
        // gives 47.
        f.setPixelSize(std::max(1, Round(h * std::abs(M_.Sy))));
        P_.setFont(f);
        P_.setPen(c);
        P_.setBrush(Qt::NoBrush);
        const QFontMetricsF fm(f);
        for (const TLabel& l : labels) {
            const double w = fm.horizontalAdvance(l.Text);
            // Centres the text on the anchor horizontally; adding the ascent puts its top on the
            // anchor.
            P_.drawText(QPointF(l.At.x() - w / 2, l.At.y() + fm.ascent()), l.Text);
        }
        P_.restore();
    }

    void DrawRegistrationCrosses()
    {
        const double w = B_.BoardWidth, h = B_.BoardHeight;
        QVector<QLineF> lines;
        // The four board corners each get a cross with arms of 1000 units.
        for (QPointF c : {QPointF(0, 0), QPointF(0, -h), QPointF(w, 0), QPointF(w, -h)}) {
            lines.append(QLineF(c.x(), c.y() - 1000, c.x(), c.y() + 1000));
            lines.append(QLineF(c.x() - 1000, c.y(), c.x() + 1000, c.y()));
        }
        R_->Prims().PixelLines(lines, Qt::black);
    }

    void DrawBoardFrame()
    {
        const double w = B_.BoardWidth, h = B_.BoardHeight;
        R_->Prims().PixelLines({QLineF(0, 0, w, 0), QLineF(w, 0, w, -h), QLineF(w, -h, 0, -h), QLineF(0, -h, 0, 0)},
                               Qt::black);
    }

    void DrawPrintTemplates()
    {
        for (int side = 0; side < 2; ++side) {
            // A copy, so the changes of colour and Shown below leave the board's template as it
            // is.
            TTemplateImage t = B_.Templates[size_t(side)];
            const int layer = side == 0 ? LayerC1 : LayerC2;
            if (!Ticked(layer) || t.Image.isNull())
                continue;
            // A two-colour scan prints its black in the layer's colour and its
            // white as paper (the other way round in a negative).
            QColor paper = Qt::white;
            t.Colour = PrintColor(layer);
            if (O_.Negative)
                std::swap(t.Colour, paper);
            t.Shown = true;
            DrawTemplate(P_, TileTransform(), t, paper);
        }
    }

    QPainter& P_;
    const TPrintOptions& O_;
    TPrintBoard& B_;
    TPageMapping M_;
    ObjektList& List_;
    QTransform Base_;
    QPointF Origin_;
    TRenderState State_;
    TBoardRenderer* R_ = nullptr;
};

} // namespace

// ---------------------------------------------------------------- state

void SetOneToOne(TPrintOptions& o, bool oneToOne)
{
    o.OneToOne = oneToOne;
    // Scale position 20 gives divisor 0.5; the position is clamped first, as in SetScalePosition.
    o.ScaleDivisor = oneToOne ? 1.0 : 10.0 / std::clamp(o.ScalePosition, 1, 100);
}

void SetScalePosition(TPrintOptions& o, int position)
{
    o.ScalePosition = std::clamp(position, 1, 100);
    // A non-positive old divisor counts as 1, so the offset is never divided by zero.
    const double old = o.ScaleDivisor > 0 ? o.ScaleDivisor : 1.0;
    o.ScaleDivisor = 10.0 / o.ScalePosition;
    // The offset scales by new / old divisor, so the device position of board point 0 stays put.
    // Going from position 10 to 20 turns (-100, 100) into (-50, 50).
    o.PrintOffset = QPoint(Round(o.PrintOffset.x() * o.ScaleDivisor / old), Round(o.ScaleDivisor * o.PrintOffset.y() / old));
}

void DragPrint(TPrintOptions& o, const TPageGeometry& page, int previewWidthPx, int dx, int dy)
{
    // Without a preview width, nothing moves; this also avoids dividing by zero.
    if (previewWidthPx <= 0)
        return;
    // e: board units per preview pixel. 200 mm over 400 px gives e = 50, so a drag 10 px to the
    // right at divisor 1 lowers the x offset by 500.
    const double e = page.PrintableWidthMM() * 100.0 / previewWidthPx;
    const double s = o.ScaleDivisor;
    o.PrintOffset.rx() += Round(-dx * e * s);
    o.PrintOffset.ry() -= Round(s * e * -dy);
}

std::optional<TRect> PrintContentBounds(const TPrintOptions& o, const TPrintBoard& b)
{
    std::optional<TRect> r;
    for (const auto& obj : *b.Objects) {
        bool on = false;
        // Layers 1..7; the loop stops at the first ticked layer the object lies on.
        for (int l = 1; l <= 7 && !on; ++l)
            on = o.Layers[size_t(l)] && IsOnLayer(*obj, l);
        if (!on)
            continue;
        const TRect ob = ObjectBounds(*obj);
        // The first matching object starts the union.
        r = r ? r->United(ob) : ob;
    }
    return r;
}

void CentrePrint(TPrintOptions& o, const TPrintBoard& b, const TPageGeometry& page)
{
    // Half the printable area in board units at this scale (mm × 100 / 2 × divisor). 200 mm at
    // divisor 1 gives 10000.
    const int64_t hx = Round64(page.PrintableWidthMM() * 50.0 * o.ScaleDivisor);
    const int64_t hy = Round64(page.PrintableHeightMM() * 50.0 * o.ScaleDivisor);
    const int64_t nx = o.TileCountX, ny = o.TileCountY, g = o.TileSpacing;
    const int64_t bw = b.BoardWidth, bh = b.BoardHeight;
    // Centres the whole block of tiles. For bw = 16000, nx = 1 and hx = 10000, the x offset is
    // 8000 - 10000 = -2000.
    if (o.Outline || o.Crosses) {
        o.PrintOffset = QPoint(int((bw * nx + (nx - 1) * g) / 2 - hx), int(hy - (bh * ny + (ny - 1) * g) / 2));
        return;
    }
    // Otherwise the ticked content is centred; with no content, the offset stays as it was.
    const auto c = PrintContentBounds(o, b);
    if (!c)
        return;
    const int64_t spanx = (bw + g) * (nx - 1) + (int64_t(c->Right) - c->Left);
    const int64_t spany = (bh + g) * (ny - 1) + (int64_t(c->Bottom) - c->Top);
    // A mirrored print shows the content's right edge at the left, at bw - Right.
    const int64_t x = o.Mirror ? spanx / 2 + bw - c->Right - hx : spanx / 2 + c->Left - hx;
    o.PrintOffset = QPoint(int(x), int(hy + c->Bottom - spany / 2));
}

// ---------------------------------------------------------------- page

QPointF FirstTileOrigin(const TPrintOptions& o, const TPrintBoard& b)
{
    // In a mirror print the first tile is the rightmost, so the origin counts from the far end of
    // the row of tiles. The row then covers the same paper span as unmirrored.
    const double x = o.Mirror ? double(o.TileCountX) * b.BoardWidth + (o.TileCountX - 1.0) * o.TileSpacing -
                                    o.PrintOffset.x()
                              : o.PrintOffset.x();
    return QPointF(x, o.PrintOffset.y());
}

TPageMapping PrinterMapping(const TPrintOptions& o, const TPrintBoard& b, double dpiX, double dpiY)
{
    // Exact factors: 1000 units are 10 mm x calibration / scale on paper.
    const double s = Divisor(o);
    TPageMapping m;
    // Dots per board unit are dpi / 2540, since 2540 hundredths of a mm make an inch. Then come
    // calibration and scale, and the sign flips for the mirror. For example, 600 dpi at 1:1 gives
    // about 0.236.
    m.Sx = dpiX / 2540.0 * o.CorrectionX / s * (o.Mirror ? -1 : 1);
    m.Sy = -dpiY / 2540.0 * o.CorrectionY / s;
    m.Origin = FirstTileOrigin(o, b);
    return m;
}

TPageMapping PreviewMapping(const TPrintOptions& o, const TPrintBoard& b, double pixelsPerMM)
{
    const double s = Divisor(o);
    TPageMapping m;
    // The preview's scale has no calibration factor, so it differs from the printer's by
    // CorrectionX and CorrectionY.
    m.Sx = pixelsPerMM / 100.0 / s * (o.Mirror ? -1 : 1);
    m.Sy = -pixelsPerMM / 100.0 / s;
    m.Origin = FirstTileOrigin(o, b);
    return m;
}

void DrawPrintPage(QPainter& p, const TPrintOptions& o, TPrintBoard& b, const TPageMapping& m)
{
    // Nothing is drawn without objects or with a non-positive board size.
    if (!b.Objects || b.BoardWidth <= 0 || b.BoardHeight <= 0)
        return;
    p.save();
    TPagePainter(p, o, b, m).Page();
    p.restore();
}

QString DrillPlanLabel(float inner, bool mil)
{
    // Inner is a radius in hundredths of a mm. Inner = 40 gives "0.80" mm or "31.5" mil; the label
    // is cut to 10 characters.
    const QString s = mil ? QString::number(2.0 * inner * 39.37 / 100.0, 'f', 1) : QString::number(2.0 * inner / 100.0, 'f', 2);
    return s.left(10);
}

void DrawInfoLine(QPainter& p, const QRect& r, const QString& infoText, const QDateTime& when,
                  const QLocale& locale)
{
    const int w = r.width();
    // The line is 1/60 of the area's height, and a height below 30 draws nothing. Height 6000
    // gives a = 100, pen 5, font 80 px and margin 30.
    const int a = Round(r.height() / 60.0);
    if (a <= 0)
        return;
    const int pw = Round(a * 0.05);
    const int bottom = r.top() + r.height();
    p.save();
    // Only x moves; y comes from the area's own top and height.
    p.translate(r.left(), 0);
    p.setPen(QPen(Qt::black, pw));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(pw, bottom - a - pw), QPoint(w - pw, bottom - pw)));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(std::max(1, Round(a * 0.8)));
    p.setFont(f);
    const QFontMetricsF fm(f);
    const int m = Round(a * 0.3);
    // The top of the text box, centred vertically in the frame.
    const double y = Round((a - fm.height()) / 2.0) + bottom - a - pw;
    p.drawText(QPointF(m, y + fm.ascent()), infoText);
    const QString stamp =
        locale.toString(when.date(), QLocale::ShortFormat) + u' ' + locale.toString(when.time(), QLocale::LongFormat);
    // The stamp is right-aligned, with the same margin m as the text at the left.
    p.drawText(QPointF(w - fm.horizontalAdvance(stamp) - m, y + fm.ascent()), stamp);
    p.restore();
}

void PrintPageOn(QPainter& p, const QRect& printable, double dpiX, double dpiY, const TPrintOptions& o,
                 TPrintBoard& b, const QDateTime& when)
{
    // The info line is drawn in device coordinates before the translation to the printable corner.
    if (o.InfoLine)
        DrawInfoLine(p, printable, b.InfoText, when, b.Locale);
    p.save();
    p.translate(printable.topLeft());
    DrawPrintPage(p, o, b, PrinterMapping(o, b, dpiX, dpiY));
    p.restore();
}

QImage PrintClipboardImage(const TPrintOptions& o, TPrintBoard& b)
{
    // Board units / 100 give mm, and / 25.4 give inches. A 16000-unit board is 160 mm, or 1890 px
    // at 300 dpi.
    const int w = Round(b.BoardWidth / 100.0 / 25.4 * 300.0);
    const int h = Round(b.BoardHeight / 100.0 / 25.4 * 300.0);
    // Boards smaller than 2 px on either side give a null image.
    if (w < 2 || h < 2)
        return {};
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    TPageMapping m;
    // With w - 1 and h - 1, the rectangle (0..W, -H..0) fills the bitmap from the first pixel to
    // the last. The origin ignores the print offset.
    m.Sx = double(w - 1) / b.BoardWidth * (o.Mirror ? -1 : 1);
    m.Sy = -double(h - 1) / b.BoardHeight;
    m.Origin = o.Mirror ? QPointF(double(o.TileCountX) * b.BoardWidth + (o.TileCountX - 1.0) * o.TileSpacing, 0)
                        : QPointF(0, 0);
    QPainter p(&image);
    DrawPrintPage(p, o, b, m);
    return image;
}

// ---------------------------------------------------------------- PDF

TPageGeometry PdfGeometry(const TPdfPage& page)
{
    TPageGeometry g;
    g.PaperMM = page.PaperMM;
    const double m = page.MarginMM;
    // The printable area is inset by the margin on every side.
    g.PrintableMM = QRectF(m, m, page.PaperMM.width() - 2 * m, page.PaperMM.height() - 2 * m);
    return g;
}

QByteArray PrintToPdf(const TPrintOptions& o, TPrintBoard& b, const TPdfPage& page)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator(QStringLiteral("Corvenna"));
    pdf.setTitle(page.Title);
    pdf.setResolution(1200);
    const QSizeF paper = page.PaperMM;
    // QPageSize gets the portrait dimensions; the landscape orientation turns them.
    const bool landscape = paper.width() > paper.height();
    const QPageSize size(landscape ? paper.transposed() : paper, QPageSize::Millimeter);
    // The page layout keeps its margins in whole points; the margin is laid
    // out here instead, so that the page lies exactly where it is asked for.
    pdf.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                                  QPageLayout::Millimeter));
    QPainter p;
    // If the painter cannot begin, the result is an empty array.
    if (!p.begin(&pdf))
        return {};
    const double dots = pdf.resolution() / 25.4;
    const QRectF area = PdfGeometry(page).PrintableMM;
    const QRect printable(QPoint(Round(area.left() * dots), Round(area.top() * dots)),
                          QSize(Round(area.width() * dots), Round(area.height() * dots)));
    // At least one page is written, even when Copies is zero or less.
    for (int copy = 0; copy < std::max(1, page.Copies); ++copy) {
        if (copy > 0)
            pdf.newPage();
        // The printable rectangle is in PDF dots, at the same resolution on both axes.
        PrintPageOn(p, printable, pdf.resolution(), pdf.resolution(), o, b, page.When);
    }
    p.end();
    BlankPdfCreationDate(bytes);
    return bytes;
}

} // namespace corvenna
