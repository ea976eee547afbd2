/*
 * Shows a fixed-size legend for the layer stack in a dialog. A cross-section strip shows S1, C1,
 * I1, I2, C2 and S2 in the scheme's colours with their short names. Four rows each pair a side
 * view of a board carrying a part with how the layout shows that part from above. The rows cover
 * side 1 or side 2, through-hole or surface-mounted. Help comes from the Help button or F1 through
 * the optional HelpRequested callback.
 */
#include "app/layerinfo_dlg.h"

#include "app/language.h"
#include "app/texts.h"
#include "model/types.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvenna {

namespace {

// The drawing of the legend.
class TLayerLegend : public QWidget {
public:
    explicit TLayerLegend(const TFarbschema& c, QWidget* parent) : QWidget(parent), C_(c)
    {
        // The strip and the four 90-pixel rows are placed at fixed pixel positions that fit this
        // size.
        setFixedSize(520, 372);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QFont bold = font();
        bold.setBold(true);
        bold.setPixelSize(12);

        // Cross-section strip, top to bottom S1, C1, I1, I2, C2, S2.
        const QRect strip(8, 8, 92, 356);
        p.fillRect(strip, C_.Background());
        const int order[] = {LayerS1, LayerC1, LayerI1, LayerI2, LayerC2, LayerS2};
        p.setFont(bold);
        for (int i = 0; i < 6; ++i) {
            const int l = order[i];
            // Layers are 56 pixels apart, starting 24 below the strip top. Copper layers get an
            // 8-pixel bar and the others a 5-pixel bar.
            const int y = strip.top() + 24 + i * 56;
            const bool copper = IsCopperLayer(l);
            p.fillRect(QRect(strip.left() + 8, y, 40, copper ? 8 : 5), C_.Layer(l));
            p.setPen(C_.Layer(l));
            p.drawText(QRect(strip.left() + 54, y - 8, 36, 20), Qt::AlignLeft | Qt::AlignVCenter, LayerName(l));
        }

        QFont normal = font();
        normal.setPixelSize(11);
        const TText* titles[] = {&tx::LayerInfoSide1Tht, &tx::LayerInfoSide2Tht, &tx::LayerInfoSide1Smd,
                                 &tx::LayerInfoSide2Smd};
        // Row order matches the titles: side 1 through-hole, side 2 through-hole, side 1 SMD, side
        // 2 SMD. Even rows are side 1, and rows 2 and 3 are SMD.
        for (int row = 0; row < 4; ++row) {
            const int top = 8 + row * 90;
            const bool side1 = row % 2 == 0;
            const bool smd = row >= 2;
            p.setPen(palette().color(QPalette::WindowText));
            p.setFont(normal);
            p.drawText(QRect(110, top, 400, 14), Qt::AlignLeft, Tr(*titles[row]));
            DrawSideView(p, QRect(110, top + 16, 190, 68), side1, smd);
            DrawMiniature(p, QRect(312, top + 16, 200, 68), side1, smd);
        }
    }

private:
    // A board in section with a part above (side 1) or below (side 2).
    void DrawSideView(QPainter& p, const QRect& r, bool side1, bool smd) const
    {
        p.fillRect(r, QColor(245, 245, 240));
        // The 10-pixel board is centred vertically, with the C1 colour along its top and C2 along
        // its bottom.
        const int boardTop = r.center().y() - 5;
        const QRect board(r.left() + 10, boardTop, r.width() - 20, 10);
        p.fillRect(board, QColor(196, 176, 120));
        const QColor top = C_.Layer(LayerC1), bottom = C_.Layer(LayerC2);
        p.fillRect(QRect(board.left(), board.top() - 2, board.width(), 2), top);
        p.fillRect(QRect(board.left(), board.bottom() + 1, board.width(), 2), bottom);
        const QColor body(60, 60, 60);
        const int bodyW = 70, bodyH = 18;
        const int cx = r.center().x();
        if (side1) {
            // A through-hole body sits 6 pixels further from the board than an SMD body, leaving
            // room for the leads.
            p.fillRect(QRect(cx - bodyW / 2, board.top() - 3 - bodyH - (smd ? 0 : 6), bodyW, bodyH), body);
            // Through-hole leads pass through the board and are soldered on the far copper; SMD
            // pads sit on the copper of the part's own side.
            if (!smd) {
                p.setPen(QPen(QColor(150, 150, 150), 2));
                for (int x : {cx - 25, cx + 25})
                    p.drawLine(x, board.top() - 9, x, board.bottom() + 8);
                p.fillRect(QRect(cx - 31, board.bottom() + 1, 12, 3), bottom);
                p.fillRect(QRect(cx + 19, board.bottom() + 1, 12, 3), bottom);
            } else {
                p.fillRect(QRect(cx - 40, board.top() - 4, 14, 3), top);
                p.fillRect(QRect(cx + 26, board.top() - 4, 14, 3), top);
            }
        } else {
            p.fillRect(QRect(cx - bodyW / 2, board.bottom() + 4 + (smd ? 0 : 6), bodyW, bodyH), body);
            if (!smd) {
                p.setPen(QPen(QColor(150, 150, 150), 2));
                for (int x : {cx - 25, cx + 25})
                    p.drawLine(x, board.top() - 8, x, board.bottom() + 9);
                p.fillRect(QRect(cx - 31, board.top() - 4, 12, 3), top);
                p.fillRect(QRect(cx + 19, board.top() - 4, 12, 3), top);
            } else {
                p.fillRect(QRect(cx - 40, board.bottom() + 2, 14, 3), bottom);
                p.fillRect(QRect(cx + 26, board.bottom() + 2, 14, 3), bottom);
            }
        }
    }

    // What the layout shows of that part, seen from above.
    void DrawMiniature(QPainter& p, const QRect& r, bool side1, bool smd) const
    {
        p.fillRect(r, C_.Background());
        const QColor print = C_.Layer(side1 ? LayerS1 : LayerS2);
        QColor pads;
        // Pads take the colour of the copper the part is soldered to: its own side for SMD, the
        // opposite side for through-hole. The outline takes S1 or S2.
        if (smd)
            pads = C_.Layer(side1 ? LayerC1 : LayerC2);
        else
            pads = C_.Layer(side1 ? LayerC2 : LayerC1);
        const QPoint c = r.center() - QPoint(30, 0);
        p.setPen(QPen(print, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(c.x() - 34, c.y() - 14, 68, 28));
        p.setPen(Qt::NoPen);
        p.setBrush(pads);
        for (int dx : {-25, 25}) {
            if (smd) {
                p.drawRect(QRect(c.x() + dx - 6, c.y() - 8, 12, 16));
            } else {
                p.drawEllipse(QPoint(c.x() + dx, c.y()), 7, 7);
                // Each through-hole pad gets a hole drawn in the background colour.
                p.setBrush(C_.Background());
                p.drawEllipse(QPoint(c.x() + dx, c.y()), 2, 2);
                p.setBrush(pads);
            }
        }
        // The two-colour text sample: mirrored for the parts on side 2.
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(16);
        p.setFont(f);
        p.save();
        const QPoint t(r.right() - 52, r.center().y() + 6);
        p.translate(t);
        // Once mirrored, text drawn from -w to 0 lands on the same screen span, t.x to t.x + w, as
        // the unmirrored text. Both samples therefore sit in the same place, and the side 2 sample
        // reads backwards.
        if (!side1)
            p.scale(-1, 1);
        p.setPen(print);
        const QString sample = QStringLiteral("Ab");
        const int w = QFontMetrics(f).horizontalAdvance(sample);
        p.drawText(side1 ? 0 : -w, 0, sample.left(1));
        p.setPen(pads);
        // The second letter goes in the pad colour, placed after the advance of the first letter,
        // which was drawn in the print colour.
        p.drawText((side1 ? 0 : -w) + QFontMetrics(f).horizontalAdvance(sample.left(1)), 0, sample.mid(1));
        p.restore();
    }

    // A copy of the scheme taken at construction, so later scheme changes are not shown.
    TFarbschema C_;
};

} // namespace

TLayerInfo::TLayerInfo(const TFarbschema& colours, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TLayerInfo"));
    setWindowTitle(Tr(tx::LayerInfo));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TLayerLegend(colours, this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Help)->setText(Tr(tx::Help));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
        // Topic 5500; nothing happens when no callback is set.
        if (HelpRequested)
            HelpRequested(5500);
    });
    layout->addWidget(buttons);
}

void TLayerInfo::keyPressEvent(QKeyEvent* e)
{
    // F1 asks for the same topic. Without a callback, F1 falls through to QDialog's own handling.
    if (e->key() == Qt::Key_F1 && HelpRequested) {
        HelpRequested(5500);
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace corvenna
