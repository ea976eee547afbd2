// Rubberbands, the autorouter and the ground plane in the real window,
// driven with the mouse and the keys as a person does.

#include "app_fixture.h"

#include "app/autorouter_window.h"
#include "app/lay_spin_edit_widget.h"
#include "check/rubberbands.h"
#include "edit/properties_panel.h"
#include "edit/tool_dispatcher.h"
#include "model/groups.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QToolButton>

using namespace corvenna;
using namespace corvenna::testing;

namespace {

// A 40 x 30 mm board with the active layer C1: 0 and 1 are round pads on C1
// at (800, -1500) and (3200, -1500), outer radius 60, clearance 40; with
// `band` a rubberband joins them; `extra` adds objects after them.
void WriteRouteBoard(const QString& path, bool band, const std::function<void(ObjektList&)>& extra = {})
{
    TProject p;
    p.NewBoard("Route");
    p.View.BoardWidth = 4000;
    p.View.BoardHeight = 3000;
    p.View.ActiveLayer = LayerC1;
    ObjektList& l = p.Objects();
    for (float x : {800.0f, 3200.0f}) {
        auto pad = InitPad({x, -1500}, LayerC1, ShapeRound, 20, 60);
        pad->Clearance = 40;
        l.push_back(std::move(pad));
    }
    if (band)
        AddRubberband(*l[0], *l[1]);
    if (extra)
        extra(l);
    ASSERT_TRUE(WriteLayout(p, path, {}).Ok);
}

class RouteWindowTest : public WindowTest {
protected:
    TForm1& Open(bool band, const std::function<void(ObjektList&)>& extra = {})
    {
        WriteWindowSettings();
        const QString file = Path("route.lay");
        WriteRouteBoard(file, band, extra);
        TForm1& w = Start();
        NextFile = file;
        Trigger("ffnen1");
        EXPECT_TRUE(Messages.empty());
        w.SetGridVisible(false);
        w.SetZoom(0.2);
        w.BoardView()->View.ScrollX = 0;
        w.BoardView()->View.ScrollY = 0;
        w.BoardView()->SyncScrollBars();
        QApplication::processEvents();
        Base_ = w.Project.Current().UndoList.size();
        return w;
    }

    QWidget* Vp() { return Window->BoardView()->viewport(); }
    TObjekt& Obj(int i) { return *Window->Project.Objects()[size_t(i)]; }
    // Undo states taken since the board was opened.
    size_t Undos() { return Window->Project.Current().UndoList.size() - Base_; }
    size_t Base_ = 0;

    void Tool(int mode)
    {
        QTest::mouseClick(Window->ToolButton(mode), Qt::LeftButton);
        QApplication::processEvents();
    }
    void MoveTo(QPoint c)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(c), QPointF(Vp()->mapToGlobal(c)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(Vp(), &e);
    }
    void ClickAt(QPoint c)
    {
        MoveTo(c);
        QTest::mouseClick(Vp(), Qt::LeftButton, Qt::NoModifier, c);
        QApplication::processEvents();
    }
    // Waits until the search the last click started has laid its result.
    void WaitForRoute()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!Window->Routing(), 20000);
        QApplication::processEvents();
    }
    QString RouterStatus() { return Window->AutoRouterWindow()->P_AutoInfo->text(); }

    // The project as the layout writer encodes it, the selection aside.
    std::vector<uint8_t> Bytes()
    {
        std::vector<uint8_t> sel;
        for (auto& o : Window->Project.Objects())
            sel.push_back(o->Selected);
        DeselectAll(Window->Project.Objects());
        auto bytes = EncodeLayout(Window->Project);
        for (size_t i = 0; i < sel.size(); ++i)
            Obj(int(i)).Selected = sel[i];
        return bytes;
    }

    QPoint Mid() { return ClientOf(2000, -1500); }
};

TEST_F(RouteWindowTest, ConnectToolTogglesRubberbandsWithHoverAndOneUndoEach)
{
    TForm1& w = Open(false);
    QAction* clear = w.Action("Luftlinienentfernen1");
    EXPECT_FALSE(clear->isEnabled());
    Tool(tmConnect);
    const QRgb bandColour = w.Colours.Connections().rgb();
    EXPECT_NE(Screen().pixel(Mid()), bandColour);

    MoveTo(ClientOf(800, -1500));
    EXPECT_TRUE(Obj(0).Selected) << "the pad under the pointer lights up";
    MoveTo(ClientOf(1500, -1000));
    EXPECT_FALSE(Obj(0).Selected);

    ClickAt(ClientOf(800, -1500));
    EXPECT_EQ(w.Interaction().ConnectFirst, 0);
    ClickAt(ClientOf(3200, -1500));
    EXPECT_TRUE(HasRubberband(Obj(0), Obj(1)));
    EXPECT_EQ(w.Interaction().ConnectFirst, -1);
    EXPECT_EQ(Undos(), 1u);
    EXPECT_TRUE(w.Project.Modified);
    EXPECT_TRUE(clear->isEnabled());
    EXPECT_EQ(Screen().pixel(Mid()), bandColour) << "the rubberband is drawn";

    // The same two pads again remove it; a right click drops a first pad.
    ClickAt(ClientOf(800, -1500));
    QTest::mouseClick(Vp(), Qt::RightButton, Qt::NoModifier, ClientOf(1500, -1000));
    EXPECT_EQ(w.Interaction().ConnectFirst, -1);
    EXPECT_EQ(w.ToolMode, tmConnect);
    ClickAt(ClientOf(800, -1500));
    ClickAt(ClientOf(3200, -1500));
    EXPECT_FALSE(HasRubberband(Obj(0), Obj(1)));
    EXPECT_TRUE(Obj(0).Connections.empty() && Obj(1).Connections.empty());
    EXPECT_EQ(Undos(), 2u);
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_NE(Screen().pixel(Mid()), bandColour);

    Trigger("Undo");
    EXPECT_TRUE(HasRubberband(Obj(0), Obj(1)));
    // A right click with no first pad gives the board back to Standard.
    QTest::mouseClick(Vp(), Qt::RightButton, Qt::NoModifier, ClientOf(1500, -1000));
    EXPECT_EQ(w.ToolMode, tmStandard);
}

TEST_F(RouteWindowTest, ClearRemovesOnlyRubberbandsJoinedByCopper)
{
    // 2 and 3: a second pair, not joined; a track joins 0 and 1.
    Open(true, [](ObjektList& l) {
        l.push_back(InitPad({800, -500}, LayerC1, ShapeRound, 20, 60));
        l.push_back(InitPad({3200, -500}, LayerC1, ShapeRound, 20, 60));
        AddRubberband(*l[2], *l[3]);
        auto t = InitTrack(40, LayerC1);
        AddPoint(*t, {800, -1500});
        AddPoint(*t, {3200, -1500});
        l.push_back(std::move(t));
    });
    const auto before = Bytes();
    Trigger("Luftlinienentfernen1");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "Es konnten 1 Luftlinien entfernt werden.\nEs verbleiben noch 1 Luftlinien");
    EXPECT_EQ(Messages[0].Caption, "Corvenna");
    EXPECT_FALSE(HasRubberband(Obj(0), Obj(1)));
    EXPECT_TRUE(HasRubberband(Obj(2), Obj(3)));
    EXPECT_EQ(Undos(), 1u);
    Trigger("Undo");
    EXPECT_EQ(Bytes(), before);
}

TEST_F(RouteWindowTest, AutorouteARubberbandAndTurnTheTrackBack)
{
    TForm1& w = Open(true);
    Tool(tmAutoRoute);
    TAutoRouter* router = w.AutoRouterWindow();
    ASSERT_TRUE(router->isVisible());
    EXPECT_EQ(RouterStatus(), " Bereit");
    EXPECT_EQ(router->SE_AutoWidth->Edit()->text(), "0.4");
    EXPECT_EQ(router->SE_AutoAbstand->Edit()->text(), "0.2");

    MoveTo(Mid());
    EXPECT_EQ(w.Interaction().RouteHover, 1);
    EXPECT_TRUE(Obj(0).Selected && Obj(1).Selected);
    EXPECT_EQ(Screen().pixel(Mid()), QColor(Qt::magenta).rgb()) << "the picked rubberband shows in fuchsia";
    ClickAt(Mid());
    WaitForRoute();
    ASSERT_EQ(w.Project.Objects().size(), 3u);
    const TObjekt& t = Obj(2);
    EXPECT_TRUE(t.Autorouted);
    EXPECT_EQ(t.Width, 40);
    EXPECT_EQ(t.Layer, LayerC1);
    EXPECT_EQ(t.RouteStart, &Obj(0));
    EXPECT_EQ(t.RouteEnd, &Obj(1));
    EXPECT_FALSE(HasRubberband(Obj(0), Obj(1)));
    EXPECT_EQ(Undos(), 1u);
    EXPECT_EQ(RouterStatus(), " Erfolgreich");

    // The track lies where the rubberband ran: a click there turns it back.
    MoveTo(Mid());
    EXPECT_EQ(w.Interaction().RouteHover, 2);
    ClickAt(Mid());
    EXPECT_EQ(w.Project.Objects().size(), 2u);
    EXPECT_TRUE(HasRubberband(Obj(0), Obj(1)));
    EXPECT_EQ(Undos(), 2u);
    EXPECT_EQ(RouterStatus(), " Autoroute aufgelöst");

    // The measures follow the unit switch.
    w.SetUnitMil(true);
    EXPECT_EQ(router->SE_AutoWidth->Edit()->text(), "15.7");
    w.SetUnitMil(false);
    EXPECT_EQ(router->SE_AutoWidth->Edit()->text(), "0.4");

    // Any other tool hides the window.
    Tool(tmStandard);
    EXPECT_FALSE(router->isVisible());
}

TEST_F(RouteWindowTest, AFailingRouteSaysSoAndChangesNothing)
{
    // Pad 1 sits inside a closed copper ring on C1.
    TForm1& w = Open(true, [](ObjektList& l) {
        auto ring = InitCircle({3200, -1500}, 300, 250, LayerC1, 1);
        l.push_back(std::move(ring));
    });
    const auto before = Bytes();
    Tool(tmAutoRoute);
    ClickAt(ClientOf(1500, -1500));
    WaitForRoute();
    EXPECT_EQ(RouterStatus(), " Kein Weg gefunden");
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Undos(), 0u);
    EXPECT_FALSE(w.Project.Modified);
    EXPECT_TRUE(Obj(0).Selected && Obj(1).Selected) << "both pads end selected";
}

TEST_F(RouteWindowTest, ACancelledRouteLeavesTheBoardAlone)
{
    TForm1& w = Open(true);
    // The search waits on its thread until the test has cancelled it.
    QSemaphore held;
    w.RouteSearchHook = [&held] { held.acquire(); };
    const auto before = Bytes();
    Tool(tmAutoRoute);
    MoveTo(Mid());
    QTest::mouseClick(Vp(), Qt::LeftButton, Qt::NoModifier, Mid());
    ASSERT_TRUE(w.Routing()) << "the search runs beside the window";
    QPushButton* cancel = w.AutoRouterWindow()->B_Abbrechen;
    ASSERT_TRUE(cancel->isVisible());
    EXPECT_EQ(RouterStatus(), " Analyzing...");
    // Input to the board waits for the search; the cancel button does not.
    QTest::keyClick(Vp(), Qt::Key_Delete);
    EXPECT_EQ(w.Project.Objects().size(), 2u);
    QTest::mouseClick(cancel, Qt::LeftButton);
    held.release();
    WaitForRoute();
    EXPECT_EQ(RouterStatus(), " Abgebrochen");
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Undos(), 0u);

    // Escape cancels as well; the next search runs to its end.
    w.RouteSearchHook = [&held] { held.acquire(); };
    MoveTo(Mid());
    QTest::mouseClick(Vp(), Qt::LeftButton, Qt::NoModifier, Mid());
    QTest::keyClick(Vp(), Qt::Key_Escape);
    held.release();
    WaitForRoute();
    EXPECT_EQ(RouterStatus(), " Abgebrochen");
    EXPECT_EQ(w.ToolMode, tmAutoRoute) << "Escape went to the search, not to the tool";
    w.RouteSearchHook = nullptr;
    ClickAt(Mid());
    WaitForRoute();
    EXPECT_EQ(RouterStatus(), " Erfolgreich");
}

// ---------------------------------------------------------------- ground plane

class PlaneWindowTest : public RouteWindowTest {
protected:
    QRgb PlaneColour()
    {
        const QColor c = Window->Colours.Layer(LayerC1);
        return qRgb(std::max(0, c.red() - 80), std::max(0, c.green() - 80), std::max(0, c.blue() - 80));
    }
    // The colour just outside pad 0 along x at distance d from its centre (internal units).
    QRgb BesidePad(int d) { return Screen().pixel(ClientOf(800 - d, -1500)); }
};

TEST_F(PlaneWindowTest, PlaneSwitchClearanceAndThermalsShowAsTheUserEdits)
{
    TForm1& w = Open(false);
    const QRgb background = w.Colours.Background().rgb();
    EXPECT_EQ(Screen().pixel(ClientOf(2000, -2500)), background);
    auto* button = w.findChild<QToolButton*>("SB_AutoMasse");
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(w.Project.View.GroundPlaneOn(LayerC1));
    EXPECT_TRUE(w.Project.Modified);
    EXPECT_EQ(Screen().pixel(ClientOf(2000, -2500)), PlaneColour()) << "the plane fills the board";
    EXPECT_EQ(BesidePad(80), background) << "the pad's clearance ring (outer 60 + 40)";
    EXPECT_EQ(BesidePad(130), PlaneColour());

    // Select the pad and type a clearance of 1 mm: the ring widens as typed.
    auto* box = w.findChild<TLaySpinEdit*>("SE_FreistanzOffset");
    ASSERT_TRUE(box->isVisible());
    ClickAt(ClientOf(800, -1500));
    ASSERT_TRUE(Obj(0).Selected);
    QTest::mouseClick(box->Edit(), Qt::LeftButton);
    QTest::keyClick(box->Edit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box->Edit(), "1.0");
    QApplication::processEvents();
    EXPECT_EQ(Obj(0).Clearance, 100);
    EXPECT_EQ(Obj(1).Clearance, 40) << "only the selection";
    EXPECT_EQ(w.DefaultClearance, 100);
    EXPECT_EQ(BesidePad(130), background);
    EXPECT_EQ(Undos(), 1u) << "one undo step for the whole edit";
    w.BoardView()->setFocus();
    Trigger("Undo");
    EXPECT_EQ(Obj(0).Clearance, 40);

    // Thermal spokes bridge the ring along x and y, not along the diagonals.
    Trigger("Eigenschaften2");
    ClickAt(ClientOf(800, -1500));
    auto* thermal = w.Eigenschaften()->findChild<QCheckBox*>("CB_ThermalPad");
    ASSERT_TRUE(thermal && thermal->isEnabled());
    EXPECT_EQ(BesidePad(80), background);
    thermal->click();
    QApplication::processEvents();
    EXPECT_TRUE(Obj(0).OptionA);
    DeselectAll(w.Project.Objects());
    w.RepaintBoard();
    EXPECT_EQ(BesidePad(80), PlaneColour()) << "a spoke";
    EXPECT_EQ(Screen().pixel(ClientOf(800 - 57, -1500 + 57)), background) << "between spokes";

    // A keep-out area drawn with the keep-out button cuts the plane.
    const QPoint inside = ClientOf(2000, -2500);
    QTest::mouseClick(w.findChild<QToolButton*>("SB_Sperrflaeche"), Qt::LeftButton);
    ASSERT_EQ(w.ToolMode, tmPolygon);
    for (auto [x, y] : {std::pair{1800, -2300}, {2200, -2300}, {2200, -2700}, {1800, -2700}})
        QTest::mouseClick(Vp(), Qt::LeftButton, Qt::NoModifier, ClientOf(x, y));
    QTest::mouseClick(Vp(), Qt::RightButton, Qt::NoModifier, ClientOf(1800, -2700));
    ASSERT_EQ(w.Project.Objects().size(), 3u);
    EXPECT_TRUE(Obj(2).KeepOut);
    EXPECT_EQ(Screen().pixel(inside), background);
    EXPECT_EQ(Screen().pixel(ClientOf(2000, -2100)), PlaneColour());

    // Switching the plane off again brings the plain board back.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Screen().pixel(ClientOf(2000, -2500)), background);
}

} // namespace
