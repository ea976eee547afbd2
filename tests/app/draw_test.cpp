// Drawing and placing in the real window, with the mouse and the keys as a
// person uses them: every kind of object, one undo step each that restores
// the board exactly, and the file that keeps what was drawn.

#include "app_fixture.h"

#include "app/lay_spin_edit_widget.h"
#include "edit/text_dlg.h"
#include "edit/tool_dispatcher.h"
#include "edit/track_drawing.h"
#include "edit/vieleck_dlg.h"
#include "model/bounds.h"
#include "model/groups.h"
#include "model/undo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace corvenna;
using namespace corvenna::testing;

namespace {

class DrawWindowTest : public WindowTest {
protected:
    // An empty board; grid 1 mm, 10 pixels per mm, active layer C1.
    TForm1& Open()
    {
        WriteWindowSettings();
        TForm1& w = Start();
        w.SetGridPitch(100);
        w.SetZoom(0.1);
        w.BoardView()->View.ScrollX = 0;
        w.BoardView()->View.ScrollY = 0;
        w.BoardView()->SyncScrollBars();
        w.SetActiveLayer(LayerC1);
        w.KeyboardModifiersHook = [this] { return Keys; };
        w.DialogHook = [this](QDialog& d) { return Dialog ? Dialog(d) : false; };
        return w;
    }

    QWidget* Vp() { return Window->BoardView()->viewport(); }
    ObjektList& Objects() { return Window->Project.Objects(); }
    size_t Steps() { return Window->Project.Current().UndoList.size(); }
    // The board as the layout writer stores it, without the selection.
    std::vector<uint8_t> Bytes()
    {
        DeselectAll(Objects());
        return EncodeLayout(Window->Project);
    }

    void Tool(int mode) { QTest::mouseClick(Window->ToolButton(mode), Qt::LeftButton); }
    void Move(double x, double y, Qt::MouseButtons held = Qt::NoButton)
    {
        const QPoint c = ClientOf(x, y);
        QMouseEvent e(QEvent::MouseMove, QPointF(c), QPointF(Vp()->mapToGlobal(c)), Qt::NoButton, held, Mods);
        QApplication::sendEvent(Vp(), &e);
    }
    // Moves there and clicks, as a hand does.
    void Click(double x, double y, Qt::MouseButton b = Qt::LeftButton)
    {
        Move(x, y);
        QTest::mouseClick(Vp(), b, Mods, ClientOf(x, y));
    }
    void Drag(double x0, double y0, double x1, double y1)
    {
        Move(x0, y0);
        QTest::mousePress(Vp(), Qt::LeftButton, Mods, ClientOf(x0, y0));
        for (int i = 1; i <= 3; ++i)
            Move(x0 + (x1 - x0) * i / 3, y0 + (y1 - y0) * i / 3, Qt::LeftButton);
        QTest::mouseRelease(Vp(), Qt::LeftButton, Mods, ClientOf(x1, y1));
    }
    void Key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        Window->BoardView()->setFocus();
        QTest::keyClick(Window->BoardView(), k, m);
    }

    // The objects of the board in their stored form with their points.
    std::vector<uint8_t> ObjectBytes()
    {
        std::vector<uint8_t> out;
        for (const auto& o : Objects()) {
            uint8_t b[StoredObjektSize];
            WriteStoredForm(*o, b);
            out.insert(out.end(), b, b + StoredObjektSize);
            for (const TPunkt& p : o->Points) {
                const auto* raw = reinterpret_cast<const uint8_t*>(&p);
                out.insert(out.end(), raw, raw + sizeof p);
            }
        }
        return out;
    }

    // Undoes and redoes the last n steps and checks that both land on the boards seen.
    void ExpectUndoRedo(const std::vector<uint8_t>& before, size_t n)
    {
        const std::vector<uint8_t> after = Bytes();
        for (size_t i = 0; i < n; ++i)
            Trigger("Undo");
        EXPECT_EQ(Bytes(), before);
        for (size_t i = 0; i < n; ++i)
            Trigger("Redo");
        EXPECT_EQ(Bytes(), after);
    }

    // The column of the cross-hair: the one whose pixels differ from the
    // board's along the whole height of the view (-1 when there is none).
    int CrossHairColumn()
    {
        const QImage shown = Vp()->grab().toImage();
        Window->BoardView()->RenderPending();
        const QImage& board = Window->BoardView()->Cache();
        for (int x = 0; x < shown.width() && x < board.width(); ++x) {
            bool all = true;
            for (int y = 0; y < shown.height() && all; y += 7)
                all = shown.pixel(x, y) != board.pixel(x, y);
            if (all)
                return x;
        }
        return -1;
    }
    Qt::KeyboardModifiers Mods = Qt::NoModifier;
    std::function<bool(QDialog&)> Dialog;
};

TEST_F(DrawWindowTest, TrackInEachBendModeOneStepEach)
{
    TForm1& w = Open();
    const auto empty = Bytes();
    const size_t steps = Steps();
    Tool(tmLine);
    EXPECT_EQ(w.Interaction().ToolMode, tmLine);
    // From (10, -10) mm to (20, -13) mm: the corner of each mode, then none.
    for (int mode = 0; mode < BendModeCount; ++mode) {
        const float y0 = -1000.0f - 500.0f * mode;
        Click(1000, y0);
        EXPECT_TRUE(w.Tools().Drawing());
        EXPECT_FALSE(w.Action("Undo")->isEnabled()) << "undo waits while a track is drawn";
        if (mode > 0)
            Key(Qt::Key_Space);
        EXPECT_EQ(w.Interaction().BendMode, mode);
        Click(2000, y0 - 300);
        Click(2000, y0 - 300, Qt::RightButton);
        EXPECT_FALSE(w.Tools().Drawing());
        EXPECT_TRUE(w.Action("Undo")->isEnabled());
        ASSERT_EQ(Objects().size(), size_t(mode + 1));
        const TObjekt& t = *Objects().back();
        std::vector<TPunkt> expect{{1000, y0}};
        if (mode < 4)
            expect.push_back(BendPoint({1000, y0}, {2000, y0 - 300}, mode));
        expect.push_back({2000, y0 - 300});
        EXPECT_EQ(t.Points, expect) << "mode " << mode;
        EXPECT_EQ(t.Layer, LayerC1);
        EXPECT_EQ(t.Width, w.Tool.TrackWidth);
        EXPECT_EQ(Steps(), steps + size_t(mode) + 1);
    }
    EXPECT_EQ(w.Interaction().ToolMode, tmLine) << "the tool stays after a track";
    ExpectUndoRedo(empty, 5);
    // The right button with no track under way returns to Standard.
    Click(3000, -3000, Qt::RightButton);
    EXPECT_EQ(w.Interaction().ToolMode, tmStandard);
}

TEST_F(DrawWindowTest, DeleteArrowsAndGivingUpLeaveNoHalfTrack)
{
    TForm1& w = Open();
    Tool(tmLine);
    const size_t steps = Steps();
    Key(Qt::Key_Right);
    EXPECT_EQ(w.Tool.TrackWidth, 80) << "arrows do nothing before a track is begun";
    Click(1000, -1000);
    Key(Qt::Key_Right);
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(w.Tool.TrackWidth, 91);
    EXPECT_DOUBLE_EQ(w.findChild<TLaySpinEdit*>("SE_Breite")->Value(), 0.91);
    Key(Qt::Key_Space);
    Key(Qt::Key_Space);
    Key(Qt::Key_Space);
    Key(Qt::Key_Space); // straight
    Click(2000, -1000);
    Click(2000, -2000);
    Key(Qt::Key_Delete);
    EXPECT_TRUE(Objects().empty()) << "nothing reaches the board before the track is finished";
    Click(3000, -1000, Qt::RightButton);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Objects()[0]->Points, (std::vector<TPunkt>{{1000, -1000}, {2000, -1000}}));
    EXPECT_EQ(Objects()[0]->Width, 91);

    // A start point alone, then another tool: nothing stays, no undo step.
    const auto before = Bytes();
    Click(1000, -3000);
    Key(Qt::Key_Delete);
    Tool(tmStandard);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_FALSE(w.Project.TrackInProgress);

    // Another tool while a complete track is under way keeps it.
    Tool(tmLine);
    Click(1000, -4000);
    Click(3000, -4000);
    Key(Qt::Key_Escape);
    EXPECT_EQ(w.Interaction().ToolMode, tmStandard);
    EXPECT_EQ(Objects().size(), 2u);
}

TEST_F(DrawWindowTest, ZonesCloseOnTheFirstCornerAndKeepOutAreasGoOnCopper)
{
    TForm1& w = Open();
    const auto empty = Bytes();
    Tool(tmPolygon);
    Key(Qt::Key_Space);
    Key(Qt::Key_Space); // no zone yet: the space bar does not change the mode
    Click(1000, -1000);
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Space); // straight
    Click(2000, -1000);
    Click(2000, -2000);
    Click(1000, -1000); // the first corner: closed without a fourth corner
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Objects()[0]->Kind, KindZone);
    EXPECT_EQ(Objects()[0]->Points.size(), 3u);
    EXPECT_EQ(Objects()[0]->Closed, 1);
    // Two corners and the right button: nothing.
    Click(3000, -1000);
    Click(3500, -1000);
    Click(3500, -1000, Qt::RightButton);
    EXPECT_EQ(Objects().size(), 1u);
    ExpectUndoRedo(empty, 1);

    // Keep-out areas: the ground plane of C2 on, the toggle down, S2 active.
    Tool(tmStandard);
    w.SetActiveLayer(LayerC2);
    QTest::mouseClick(w.findChild<QToolButton*>("SB_AutoMasse"), Qt::LeftButton);
    auto* toggle = w.findChild<QToolButton*>("SB_Sperrflaeche");
    ASSERT_TRUE(toggle->isEnabled());
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(w.Interaction().ToolMode, tmPolygon);
    EXPECT_TRUE(toggle->isChecked());
    Key(Qt::Key_F4);
    Click(1000, -3000);
    Click(2000, -3000);
    Click(2000, -4000);
    Click(2000, -4000, Qt::RightButton);
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_EQ(Objects()[1]->KeepOut, 1);
    EXPECT_EQ(Objects()[1]->Layer, LayerC2);
    Tool(tmLine);
    EXPECT_FALSE(toggle->isChecked()) << "other tools release the toggle";
}

TEST_F(DrawWindowTest, PadsOfEveryShapeViasAndSmdPads)
{
    TForm1& w = Open();
    const auto empty = Bytes();
    QMenu* shapes = w.findChild<QMenu*>("LAForm_Popup");
    ASSERT_NE(shapes, nullptr);
    Tool(tmCircle);
    const char* names[] = {"rund1",         "Octagon1",        "Quadrat1",     "Abegrundetquer1", "Octagonquer1",
                           "Rechteckquer1", "Abgerundethoch1", "Octagonhoch1", "Rechteckhoch1"};
    for (int shape = 1; shape <= 9; ++shape) {
        Trigger(names[shape - 1]);
        EXPECT_EQ(w.Tool.PadShape, shape);
        Click(1000.0 * shape, -1000);
        const TObjekt& p = *Objects().back();
        EXPECT_EQ(p.Kind, KindPad);
        EXPECT_EQ(p.Shape, shape);
        EXPECT_EQ(p.Outer, 90);
        EXPECT_EQ(p.Inner, 30);
        std::vector<TPunkt> outline;
        BuildPadOutline({1000.0f * shape, -1000}, 0, shape, 90, outline);
        EXPECT_EQ(p.Points, outline);
        EXPECT_EQ(p.Plated, 0);
    }
    EXPECT_EQ(Objects().size(), 9u);
    EXPECT_EQ(w.Interaction().ToolMode, tmCircle);

    // F12: the via flag; a via on C1, none on S1.
    Trigger("rund1");
    Key(Qt::Key_F12);
    EXPECT_TRUE(w.Tool.Via);
    Click(1000, -2000);
    EXPECT_EQ(Objects().back()->Plated, 1);
    Key(Qt::Key_F2);
    Click(2000, -2000);
    EXPECT_EQ(Objects().back()->Plated, 0);
    EXPECT_EQ(Objects().back()->Layer, LayerS1);
    // Arrow keys change the pad sizes for the next pad.
    Key(Qt::Key_Up);
    Key(Qt::Key_Left, Qt::ControlModifier);
    Click(3000, -2000);
    EXPECT_EQ(Objects().back()->Outer, 90.5f);
    EXPECT_EQ(Objects().back()->Inner, 25.0f);
    EXPECT_DOUBLE_EQ(w.findChild<TLaySpinEdit*>("SE_Innen")->Value(), 0.5);

    Tool(tmSMDPad);
    Key(Qt::Key_F1);
    Click(1000, -3000);
    const TObjekt& s = *Objects().back();
    EXPECT_EQ(s.Kind, KindSmdPad);
    EXPECT_EQ(s.Points, BuildSmdCorners({1000, -3000}, 90, 180));
    EXPECT_EQ(s.Layer, LayerC1);
    EXPECT_EQ(Objects().size(), 13u);
    ExpectUndoRedo(empty, 13);
    Click(1000, -3000, Qt::RightButton);
    EXPECT_EQ(w.Interaction().ToolMode, tmStandard);
}

TEST_F(DrawWindowTest, ShiftCatchesThePadCentre)
{
    TForm1& w = Open();
    Tool(tmCircle);
    Click(1000, -1000);
    w.SetGridPitch(10);
    Tool(tmLine);
    // 0.3 mm right and 0.4 mm below the pad centre: caught with Shift only,
    // and the cross-hair shows where the click will put the point.
    Mods = Keys = Qt::ShiftModifier;
    Move(1030, -1040);
    EXPECT_EQ(CrossHairColumn(), ClientOf(1000, -1000).x());
    Click(1030, -1040);
    Mods = Keys = Qt::NoModifier;
    Click(3000, -1000);
    Move(1030, -1040);
    EXPECT_EQ(CrossHairColumn(), ClientOf(1030, -1040).x());
    Click(1030, -1040);
    Click(1030, -1040, Qt::RightButton);
    ASSERT_EQ(Objects().size(), 2u);
    const TObjekt& t = *Objects()[1];
    EXPECT_EQ(t.Points.front(), (TPunkt{1000, -1000}));
    EXPECT_EQ(t.Points.back(), (TPunkt{1030, -1040}));
}

TEST_F(DrawWindowTest, ArcsByDraggingTextsAndSpecialForms)
{
    TForm1& w = Open();
    const auto empty = Bytes();
    Tool(tmRing);
    // 3 mm right and 4 mm down: the middle radius is 4 mm.
    Drag(2000, -2000, 2300, -2400);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Objects()[0]->Kind, KindCircle);
    EXPECT_EQ(Objects()[0]->Outer, 440);
    EXPECT_EQ(Objects()[0]->Inner, 360);
    Drag(4000, -2000, 4000, -2000);
    EXPECT_EQ(Objects().size(), 1u) << "a click opens no ring";

    // Text: the dialog as a person fills it.
    int asked = 0;
    Dialog = [&](QDialog& d) {
        auto* dlg = qobject_cast<TLinienText_Dlg*>(&d);
        if (!dlg)
            return false;
        ++asked;
        dlg->E_Text->selectAll();
        QTest::keyClicks(dlg->E_Text, "R");
        dlg->CB_WillsteZahl->setChecked(true);
        dlg->SE_Start->SetValue(1);
        return true;
    };
    Tool(tmLineText);
    EXPECT_EQ(w.Interaction().ToolMode, tmLineText);
    for (int i = 0; i < 3; ++i)
        Click(1000 + 1000.0 * i, -4000);
    ASSERT_EQ(Objects().size(), 4u);
    EXPECT_EQ(Objects()[1]->Text, "R1");
    EXPECT_EQ(Objects()[3]->Text, "R3");
    EXPECT_EQ(asked, 1) << "numbered texts follow one another without the dialog";
    Click(1000, -5000, Qt::RightButton);
    EXPECT_EQ(Objects().size(), 4u) << "the carried text goes with the right button";
    EXPECT_EQ(w.Interaction().ToolMode, tmStandard);

    // A spiral from the special-form dialog.
    Dialog = [&](QDialog& d) {
        auto* dlg = qobject_cast<TVielEckDlg*>(&d);
        if (!dlg)
            return false;
        dlg->SetSpiralPage(true);
        return true;
    };
    Tool(tmVieleck);
    EXPECT_EQ(w.Interaction().ToolMode, tmVieleck);
    Click(6000, -3000);
    ASSERT_EQ(Objects().size(), 28u);
    for (size_t i = 4; i < 28; ++i)
        EXPECT_EQ(Objects()[i]->Groups, std::vector<int32_t>{1});
    ExpectUndoRedo(empty, 5);

    // Cancel in the dialog: no tool.
    Dialog = nullptr;
    Tool(tmVieleck);
    EXPECT_EQ(w.Interaction().ToolMode, tmStandard);
}

TEST_F(DrawWindowTest, BottomSideTextIsMirroredAndDoubleClickEditsIt)
{
    TForm1& w = Open();
    w.SetActiveLayer(LayerS2);
    bool horz = false;
    Dialog = [&](QDialog& d) {
        auto* dlg = qobject_cast<TLinienText_Dlg*>(&d);
        horz = dlg->CB_Horz->isChecked();
        dlg->E_Text->setText(QStringLiteral("A$B"));
        dlg->CB_WillsteZahl->setChecked(false);
        return true;
    };
    Tool(tmLineText);
    EXPECT_TRUE(horz) << "on the bottom side the text reads mirrored";
    Dialog = nullptr; // the dialog asks for the next text: Cancel
    Click(2000, -2000);
    EXPECT_EQ(w.Interaction().ToolMode, tmStandard);
    ASSERT_EQ(Objects().size(), 1u);
    TObjekt& t = *Objects()[0];
    EXPECT_EQ(t.Text, "A$B");
    EXPECT_EQ(t.OptionA, 1);
    EXPECT_EQ(t.Layer, LayerS2);
    EXPECT_EQ(t.Selected, 0);
    // The dollar sign has no glyph: it shows as the full stop's dot.
    ASSERT_EQ(t.SubObjects.size(), 5u);
    EXPECT_EQ(t.SubObjects[2]->Points.size(), 2u);
    EXPECT_EQ(t.SubObjects[2]->Points[0], t.SubObjects[2]->Points[1]);

    // Double-click on it in the Standard tool: the dialog shows its values.
    const auto before = Bytes();
    const size_t steps = Steps();
    double shownHeight = 0;
    Dialog = [&](QDialog& d) {
        auto* dlg = qobject_cast<TLinienText_Dlg*>(&d);
        shownHeight = dlg->SE_Hoehe->Value();
        EXPECT_EQ(dlg->E_Text->text(), QStringLiteral("A$B"));
        EXPECT_FALSE(dlg->CB_WillsteZahl->isChecked());
        dlg->SE_Hoehe->SetValue(8);
        dlg->RB_Dick->click();
        return true;
    };
    const TPunkt onStroke = t.SubObjects[0]->Points[0];
    const QPoint at = ClientOf(onStroke.X, onStroke.Y);
    const float x = t.X;
    QTest::mouseDClick(Vp(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_DOUBLE_EQ(shownHeight, 5.0);
    EXPECT_EQ(t.Outer, 800);
    EXPECT_EQ(t.Inner, 2);
    EXPECT_EQ(t.X, x) << "the press of the double-click does not move the text";
    EXPECT_EQ(Steps(), steps + 1);
    ExpectUndoRedo(before, 1);
}

TEST_F(DrawWindowTest, WhatWasDrawnIsSavedAndReadBack)
{
    Open();
    Tool(tmLine);
    Click(1000, -1000);
    Click(2000, -1500);
    Click(2000, -1500, Qt::RightButton);
    Tool(tmSMDPad);
    Click(3000, -3000);
    Tool(tmRing);
    Drag(4000, -4000, 4500, -4000);
    Tool(tmStandard);
    const auto drawn = ObjectBytes();
    const QString file = Path("drawn.lay");
    NextFile = file;
    Trigger("Speichernals1");
    ASSERT_TRUE(Messages.empty());
    NextFile = file;
    Trigger("ffnen1");
    ASSERT_TRUE(Messages.empty());
    ASSERT_EQ(Objects().size(), 3u);
    EXPECT_EQ(Objects()[0]->Points.size(), 3u);
    EXPECT_EQ(ObjectBytes(), drawn);
}

} // namespace
