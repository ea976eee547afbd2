// The tool panel on the left: the fifteen tool buttons, the grid button, the
// value rows and the board overview.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/lay_spin_edit_widget.h"
#include "app/language.h"
#include "app/overview_widget.h"
#include "app/texts.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvenna {

namespace {

// One row of the tool-button table: object name, the mode used as the button's id in ToolGroup_,
// caption and hint text, and the icon file name under :/icons.
struct TToolButtonDef {
    const char* Name;
    int Mode;
    const tx::TToolText& Text;
    const char* Icon;
};

// Buttons are stacked top to bottom in this order. Each Mode becomes the id that idClicked hands
// to SelectTool, so the ids have to be distinct for the group to tell the buttons apart.
const TToolButtonDef ToolButtons[] = {
    {"SB_Standard", tmStandard, tx::SB_Standard, "tool_standard"},
    {"SB_Zoom", tmZoom, tx::SB_Zoom, "tool_zoom"},
    {"SB_Line", tmLine, tx::SB_Line, "tool_line"},
    {"SB_Circle", tmCircle, tx::SB_Circle, "tool_circle"},
    {"SB_SMDPad", tmSMDPad, tx::SB_SMDPad, "tool_smdpad"},
    {"SB_Ring", tmRing, tx::SB_Ring, "tool_ring"},
    {"SB_Polygon", tmPolygon, tx::SB_Polygon, "tool_polygon"},
    {"SB_Vieleck", tmVieleck, tx::SB_Vieleck, "tool_vieleck"},
    {"SB_LineText", tmLineText, tx::SB_LineText, "tool_linetext"},
    {"SB_Connect", tmConnect, tx::SB_Connect, "tool_connect"},
    {"SB_AutoRoute", tmAutoRoute, tx::SB_AutoRoute, "tool_autoroute"},
    {"SB_Test", tmTest, tx::SB_Test, "tool_test"},
    {"SB_Messen", tmMessen, tx::SB_Messen, "tool_messen"},
    {"SB_RealAnsicht", 100, tx::SB_RealAnsicht, "tool_realansicht"},
    {"SB_Loetstopp", tmLoetstopp, tx::SB_Loetstopp, "tool_loetstopp"},
};

// Wide enough for the longest caption of the three languages.
constexpr int ToolButtonWidth = 104;
constexpr int ToolPanelWidth = 110;

void SetHint(QWidget* w, const TText& t)
{
    w->setToolTip(HintTip(t));
    w->setStatusTip(HintHelp(t));
}

} // namespace

// Returns nullptr before BuildToolPanel has created the group, or when no button has that id.
QToolButton* TForm1::ToolButton(int mode) const
{
    return ToolGroup_ ? qobject_cast<QToolButton*>(ToolGroup_->button(mode)) : nullptr;
}

// Builds the left panel top to bottom: tool buttons, grid button, three value rows, then a stretch
// that pushes the overview to the bottom. Menus are looked up by object name, so the menus named
// here have to exist before this runs for the buttons to get them.
void TForm1::BuildToolPanel()
{
    ToolScroll_ = new QScrollArea;
    ToolScroll_->setObjectName(QStringLiteral("Tool_ScrollBox"));
    // The scroll area is 12 pixels wider than the panel width; with the horizontal bar switched
    // off, only the height can scroll.
    ToolScroll_->setFixedWidth(ToolPanelWidth + 12);
    ToolScroll_->setFrameShape(QFrame::NoFrame);
    ToolScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ToolScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ToolScroll_->setWidgetResizable(true);

    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("ToolPanel"));
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(2, 3, 3, 3);
    col->setSpacing(1);

    ToolGroup_ = new QButtonGroup(this);
    // Exclusive, so checking one tool button unchecks the one before it.
    ToolGroup_->setExclusive(true);
    for (const TToolButtonDef& d : ToolButtons) {
        auto* b = new QToolButton(panel);
        b->setObjectName(QLatin1String(d.Name));
        b->setText(Tr(d.Text.Caption));
        SetHint(b, d.Text.Hint);
        b->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(d.Icon))));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setCheckable(true);
        b->setAutoRaise(false);
        b->setFixedSize(ToolButtonWidth, 22);
        QFont f = b->font();
        f.setPixelSize(11);
        b->setFont(f);
        // Only the circle tool gets a menu; with MenuButtonPopup a click on the button still
        // selects the tool, while the arrow part opens the menu.
        if (d.Mode == tmCircle) {
            b->setMenu(findChild<QMenu*>(QStringLiteral("LAForm_Popup")));
            b->setPopupMode(QToolButton::MenuButtonPopup);
        }
        ToolGroup_->addButton(b, d.Mode);
        col->addWidget(b);
    }
    connect(ToolGroup_, &QButtonGroup::idClicked, this, [this](int id) { SelectTool(id); });
    ToolGroup_->button(tmStandard)->setChecked(true);

    col->addSpacing(6);
    SB_Raster_ = new QToolButton(panel);
    SB_Raster_->setObjectName(QStringLiteral("SB_Raster"));
    SB_Raster_->setIcon(QIcon(QStringLiteral(":/icons/grid.svg")));
    SB_Raster_->setIconSize(QSize(16, 16));
    SB_Raster_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SB_Raster_->setFixedSize(ToolButtonWidth, 22);
    SB_Raster_->setMenu(RasterPopup_);
    // InstantPopup opens the grid menu on any click; the grid button is neither checkable nor in
    // ToolGroup_, so it never changes the tool.
    SB_Raster_->setPopupMode(QToolButton::InstantPopup);
    QFont gf = SB_Raster_->font();
    gf.setPixelSize(11);
    SB_Raster_->setFont(gf);
    SetHint(SB_Raster_, tx::SB_Raster);
    col->addWidget(SB_Raster_);
    col->addSpacing(4);

    // A value row: a small drop-down button for the value list and its boxes.
    auto valueRow = [&](const char* container, const char* menu, const char* icon,
                        std::initializer_list<std::pair<TLaySpinEdit*, const TText*>> boxes) {
        auto* frame = new QFrame(panel);
        frame->setObjectName(QLatin1String(container));
        frame->setFrameShape(QFrame::StyledPanel);
        auto* grid = new QHBoxLayout(frame);
        grid->setContentsMargins(1, 1, 1, 1);
        grid->setSpacing(1);
        auto* drop = new QToolButton(frame);
        drop->setObjectName(QLatin1String(container) + QStringLiteral("_Drop"));
        drop->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
        drop->setIconSize(QSize(14, 14));
        // The drop button is 20 pixels high per box, matching each box's fixed height, so it spans
        // the whole stack: 20 for the line row, 40 for the two-box rows.
        drop->setFixedSize(18, 20 * int(boxes.size()));
        drop->setMenu(findChild<QMenu*>(QLatin1String(menu)));
        drop->setPopupMode(QToolButton::InstantPopup);
        // Hides the arrow Qt draws for a button with a menu, leaving only the icon.
        drop->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
        SetHint(drop, tx::ValueListButton);
        grid->addWidget(drop);
        auto* stack = new QVBoxLayout;
        stack->setSpacing(0);
        for (const auto& [box, hint] : boxes) {
            // The boxes are created without a parent and reparented here, so the frame owns them
            // from this point on.
            box->setParent(frame);
            box->setFixedHeight(20);
            SetHint(box, *hint);
            QFont f = box->font();
            f.setPixelSize(11);
            box->setFont(f);
            stack->addWidget(box);
        }
        grid->addLayout(stack, 1);
        col->addWidget(frame);
    };
    SE_Breite_ = new TLaySpinEdit(0, 99.99, 0.01, 2);
    SE_Breite_->setObjectName(QStringLiteral("SE_Breite"));
    SE_Aussen_ = new TLaySpinEdit(0.05, 99.99, 0.01, 2);
    SE_Aussen_->setObjectName(QStringLiteral("SE_Aussen"));
    SE_Innen_ = new TLaySpinEdit(0, 99.99, 0.01, 2);
    SE_Innen_->setObjectName(QStringLiteral("SE_Innen"));
    SE_SMDPad_X_ = new TLaySpinEdit(0.05, 99.99, 0.01, 2);
    SE_SMDPad_X_->setObjectName(QStringLiteral("SE_SMDPad_X"));
    SE_SMDPad_Y_ = new TLaySpinEdit(0.05, 99.99, 0.01, 2);
    SE_SMDPad_Y_->setObjectName(QStringLiteral("SE_SMDPad_Y"));
    valueRow("SB_LineContainer", "LinienPopup", "tool_line", {{SE_Breite_, &tx::SE_Breite}});
    valueRow("SB_LoetaugenContainer", "LA_Popup", "tool_circle",
             {{SE_Aussen_, &tx::SE_Aussen}, {SE_Innen_, &tx::SE_Innen}});
    valueRow("SB_SMDContainer", "SMD_Popup", "tool_smdpad",
             {{SE_SMDPad_X_, &tx::SE_SMDPad_X}, {SE_SMDPad_Y_, &tx::SE_SMDPad_Y}});
    // Called only once all five boxes have been created and placed in their rows.
    ConnectValueBoxes();

    col->addStretch(1);
    Overview_ = new TOverviewWidget(&BoardView_->View, panel);
    SetHint(Overview_, tx::SH_Platine);
    // Turns the overview frame's top-left corner into scroll offsets: each is zoom times position
    // times c, rounded. E.g. zoom 2, x 50 and c 0.5 give ScrollX 50. Scroll bars, a full repaint
    // and the rulers follow.
    Overview_->FrameMoved = [this](QPoint topLeft, double c) {
        TViewport& v = BoardView_->View;
        v.ScrollX = Round(v.Zoom * topLeft.x() * c);
        v.ScrollY = Round(v.Zoom * topLeft.y() * c);
        BoardView_->SyncScrollBars();
        BoardView_->InvalidateAll();
        RefreshRulers();
    };
    // PushView runs before each step; a step multiplies or divides the zoom by 1.4, so two steps
    // in from 1.0 give 1.96.
    Overview_->ZoomIn = [this] {
        PushView();
        SetZoom(BoardView_->View.Zoom * 1.4);
    };
    Overview_->ZoomOut = [this] {
        PushView();
        SetZoom(BoardView_->View.Zoom / 1.4);
    };
    col->addWidget(Overview_, 0, Qt::AlignHCenter);

    ToolScroll_->setWidget(panel);
}

// Shows the grid pitch in the caption: divided by 2.54 with mil, by 100 with mm. E.g. a GridPitch
// of 127 reads as 50 mil or 1.27 mm.
void TForm1::RefreshGridCaption()
{
    const double g = BoardView_->View.GridPitch;
    QString text;
    if (ShowMil)
        text = GeneralNumber(g / 2.54, 5) + QStringLiteral(" mil");
    else
        text = GeneralNumber(g / 100.0, 6) + QStringLiteral(" mm");
    SB_Raster_->setText(text);
}

} // namespace corvenna
