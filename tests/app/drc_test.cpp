// The checks in the real window: the connection test marking a net, the
// solder-mask tool with its undo step, and the design rule check panel (a
// run over the board and over the visible window, the marks over the board,
// zooming to an entry, refused rule values, cancelling, the kept settings).

#include "app_fixture.h"

#include "app/drc_dlg.h"
#include "app/drc_panel.h"
#include "app/lay_spin_edit_widget.h"
#include "check/drc.h"
#include "edit/tool_dispatcher.h"
#include "model/groups.h"

#include <QCheckBox>
#include <QListView>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolButton>

using namespace corvenna;
using namespace corvenna::testing;

namespace {

ObjektPtr Track(TPunkt a, TPunkt b, int32_t width, uint8_t layer = LayerC1)
{
    auto t = InitTrack(width, layer);
    AddPoint(*t, a);
    AddPoint(*t, b);
    return t;
}

class DrcWindowTest : public WindowTest {
protected:
    // A 40 x 30 mm board with the given objects, opened as the user opens a
    // file; 10 pixels per mm, scrolled to the top left.
    TForm1& OpenBoard(ObjektList objects)
    {
        TProject p;
        p.NewBoard("Check");
        p.View.BoardWidth = 4000;
        p.View.BoardHeight = 3000;
        p.View.ActiveLayer = LayerC1;
        p.Objects() = std::move(objects);
        const QString file = Path("check.lay");
        EXPECT_TRUE(WriteLayout(p, file, {}).Ok);
        WriteWindowSettings();
        TForm1& w = Start();
        NextFile = file;
        Trigger("ffnen1");
        EXPECT_TRUE(Messages.empty());
        w.SetZoom(0.1);
        w.BoardView()->View.ScrollX = 0;
        w.BoardView()->View.ScrollY = 0;
        w.BoardView()->SyncScrollBars();
        return w;
    }

    QWidget* Vp() { return Window->BoardView()->viewport(); }
    ObjektList& Objects() { return Window->Project.Objects(); }
    void Tool(int mode) { QTest::mouseClick(Window->ToolButton(mode), Qt::LeftButton); }
    void Move(double x, double y)
    {
        const QPoint c = ClientOf(x, y);
        QMouseEvent e(QEvent::MouseMove, QPointF(c), QPointF(Vp()->mapToGlobal(c)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(Vp(), &e);
    }
    void Click(double x, double y) { QTest::mouseClick(Vp(), Qt::LeftButton, Qt::NoModifier, ClientOf(x, y)); }
    // A click of the test tool, waiting for its net search to end.
    void Test(double x, double y)
    {
        Click(x, y);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Window->NetSearchRunning(); }, 5000));
    }
    std::vector<int> Selected()
    {
        std::vector<int> out;
        for (size_t i = 0; i < Objects().size(); ++i)
            if (Objects()[i]->Selected)
                out.push_back(int(i));
        return out;
    }

    // ---- the check panel
    TDRC_Dlg& Panel() { return *Window->DRCPanel(); }
    template <class T> T* Find(const char* name) { return Window->findChild<T*>(QLatin1String(name)); }
    TLaySpinEdit& Box(const char* name) { return *Find<TLaySpinEdit>(name); }
    const std::vector<TDRCFehler>& Entries() { return Panel().Model()->Entries(); }
    QString Status() { return Find<QProgressBar>("PB_Fortschritt")->format(); }
    // Opens the panel with its tool-bar button (once).
    void OpenPanel()
    {
        if (!Find<QWidget>("P_DRC")->isVisible())
            QTest::mouseClick(Find<QWidget>("TB_DRC"), Qt::LeftButton);
        ASSERT_TRUE(Find<QWidget>("P_DRC")->isVisible());
    }
    // Clicks a run button and waits for the run to end.
    void Run(const char* button)
    {
        QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Window->DRCRunning(); }, 20000));
        QApplication::processEvents();
    }
};

// 0 pad A and 2 pad B on C1 joined by track 1; 3 pad C on C1 alone;
// 4 a track on C2 crossing track 1 (other layer: not joined).
ObjektList NetBoard()
{
    ObjektList l;
    l.push_back(InitPad({1000, -1000}, LayerC1, ShapeRound, 30, 100));
    l.push_back(Track({1000, -1000}, {2000, -1000}, 50));
    l.push_back(InitPad({2000, -1000}, LayerC1, ShapeRound, 30, 100));
    l.push_back(InitPad({3000, -1000}, LayerC1, ShapeRound, 30, 100));
    l.push_back(Track({1500, -500}, {1500, -1500}, 50, LayerC2));
    return l;
}

TEST_F(DrcWindowTest, TestToolMarksTheNetUntilTheNextClickOrTool)
{
    TForm1& w = OpenBoard(NetBoard());
    Tool(tmTest);
    EXPECT_EQ(w.BoardCursor(), TCursorShape::Test);
    Test(1000, -1000);
    EXPECT_EQ(Selected(), std::vector<int>({0, 1, 2}));
    Test(1500, -1200); // the C2 track where no C1 copper is
    EXPECT_EQ(Selected(), std::vector<int>({4}));
    Test(3000, -1000);
    EXPECT_EQ(Selected(), std::vector<int>({3}));
    Test(2500, -2500); // empty board
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(w.Project.Modified);

    // The net shows in the selection colour; another tool ends the marking.
    Test(2000, -1000);
    const QColor marked = Screen().pixelColor(ClientOf(1250, -1000));
    Tool(tmStandard);
    EXPECT_TRUE(Selected().empty());
    EXPECT_NE(Screen().pixelColor(ClientOf(1250, -1000)), marked);
    EXPECT_EQ(w.Interaction().ToolMode, tmStandard);
}

// The search runs beside the window's thread; whatever comes before its
// result drops it: another click, another tool, an edit. Neither the marks of
// the dropped search nor a change of the board follow.
TEST_F(DrcWindowTest, TestToolSearchIsDroppedByWhatComesFirst)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<int> marked;
        bool edits = false;
    };
    const Case cases[] = {
        {"click elsewhere", [this] { Click(3000, -1000); }, {3}},
        {"click on the empty board", [this] { Click(2500, -2500); }, {}},
        {"another tool", [this] { Tool(tmStandard); }, {}},
        {"an edit", [this] { Trigger("Undo"); }, {}, true},
    };
    TForm1& w = OpenBoard(NetBoard());
    // One step to undo, for the edit (the last case): the solder mask of pad C off.
    Tool(tmLoetstopp);
    Click(3000, -1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tool(tmTest);
        // The board, the marks aside (the click clears them anyway).
        for (auto& o : Objects())
            o->Selected = 0;
        const std::vector<uint8_t> board = EncodeLayout(w.Project);
        Click(1000, -1000);
        ASSERT_TRUE(w.NetSearchRunning());
        EXPECT_TRUE(Selected().empty());
        c.act();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.NetSearchRunning(); }, 5000));
        // Time for a late result to arrive, were it not dropped.
        QTest::qWait(50);
        EXPECT_EQ(Selected(), c.marked);
        if (!c.edits) {
            for (int i : Selected())
                Objects()[size_t(i)]->Selected = 0;
            EXPECT_EQ(EncodeLayout(w.Project), board);
        }
    }
}

TEST_F(DrcWindowTest, MaskToolTogglesTheOpeningUnderThePointerWithOneUndoStep)
{
    TForm1& w = OpenBoard(NetBoard());
    const std::vector<uint8_t> before = EncodeLayout(w.Project);
    const size_t steps = w.Project.Current().UndoList.size();
    Tool(tmLoetstopp);
    EXPECT_EQ(w.BoardCursor(), TCursorShape::Connect);
    // The mask view: pads with an opening show white.
    EXPECT_EQ(Screen().pixelColor(ClientOf(3070, -1000)), QColor(Qt::white));

    Move(3000, -1000);
    EXPECT_EQ(w.Interaction().MaskHover, 3);
    EXPECT_EQ(Selected(), std::vector<int>({3}));
    Move(1500, -1200); // a track on C2 counts as well
    EXPECT_EQ(w.Interaction().MaskHover, 4);
    Move(2500, -2500);
    EXPECT_EQ(w.Interaction().MaskHover, -1);
    EXPECT_TRUE(Selected().empty());

    Move(3000, -1000);
    Click(3000, -1000);
    EXPECT_EQ(Objects()[3]->SolderMask, 0);
    EXPECT_EQ(w.Project.Current().UndoList.size(), steps + 1);
    EXPECT_TRUE(w.Project.Modified);
    Move(1500, -1200);
    Click(1500, -1200);
    EXPECT_EQ(Objects()[4]->SolderMask, 1);
    EXPECT_EQ(w.Project.Current().UndoList.size(), steps + 2);

    Trigger("Undo");
    Trigger("Undo");
    EXPECT_EQ(EncodeLayout(w.Project), before);
    // The same spot highlights again after the undo.
    Move(3000, -1000);
    EXPECT_EQ(Selected(), std::vector<int>({3}));
    // Leaving the tool drops the highlight and the mask view.
    Tool(tmStandard);
    EXPECT_TRUE(Selected().empty());
    EXPECT_NE(Screen().pixelColor(ClientOf(3070, -1000)), QColor(Qt::white));
}

// Two pairs of C1 tracks 0.20 mm apart, one near the top left, one near the
// bottom right of the board.
ObjektList ClearanceBoard()
{
    ObjektList l;
    l.push_back(Track({500, -500}, {1500, -500}, 50));
    l.push_back(Track({500, -570}, {1500, -570}, 50));
    l.push_back(Track({2500, -2500}, {3500, -2500}, 50));
    l.push_back(Track({2500, -2570}, {3500, -2570}, 50));
    return l;
}

TEST_F(DrcWindowTest, CompleteRunListsMarksAndZoomsToAnEntry)
{
    TForm1& w = OpenBoard(ClearanceBoard());
    OpenPanel();
    EXPECT_FALSE(Find<QPushButton>("B_SelectAll")->isEnabled());
    Box("SE_Kupfer").SetValueMm(0.30);
    const std::vector<uint8_t> before = EncodeLayout(w.Project);
    Run("B_Komplett");

    ASSERT_EQ(Entries().size(), 2u);
    for (const TDRCFehler& e : Entries()) {
        EXPECT_EQ(e.FehlerTyp, DRCClearance);
        EXPECT_EQ(e.FehlerLayer, LayerC1);
        EXPECT_TRUE(e.Markiert);
    }
    QListView* list = Panel().List();
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("Abstand"));
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 2);
    EXPECT_EQ(Status(), QStringLiteral("2 Entries"));
    EXPECT_TRUE(Find<QPushButton>("B_SelectAll")->isEnabled());
    EXPECT_EQ(EncodeLayout(w.Project), before);

    // The marked entries are hatched in white over the board.
    auto whiteIn = [this](const TRect& r) {
        const QImage img = Screen();
        const QRect c = Window->BoardView()->View.BoardRectToClient(r).adjusted(2, 2, -2, -2);
        int n = 0;
        for (int y = c.top(); y <= c.bottom(); ++y)
            for (int x = c.left(); x <= c.right(); ++x)
                n += img.pixelColor(x, y) == QColor(Qt::white);
        return n;
    };
    const TRect first = Entries()[0].Bereich;
    EXPECT_GT(whiteIn(first), 10);
    // Only the entries selected in the list are marked.
    list->selectionModel()->select(list->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_FALSE(Entries()[0].Markiert);
    EXPECT_TRUE(Entries()[1].Markiert);
    EXPECT_EQ(whiteIn(first), 0);

    // A double-click zooms to the entry and clears the object selection.
    Objects()[0]->Selected = 1;
    const TViewport& v = w.BoardView()->View;
    const auto target = DRCZoomTarget(Entries()[1], w.Project.View, v.ClientW, v.ClientH);
    ASSERT_TRUE(target);
    const QPoint row = list->visualRect(list->model()->index(1, 0)).center();
    // As a person double-clicks: a click, then the second press that the
    // system reports as the double-click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(v.Zoom, TViewport::ClampZoom(target->Zoom));
    // The entry lies in full view.
    const TRect& area = Entries()[1].Bereich;
    const TRect seen = v.VisibleBoardRect();
    EXPECT_TRUE(seen.Left <= area.Left && area.Right <= seen.Right && seen.Top <= area.Top &&
                area.Bottom <= seen.Bottom)
        << seen.Left << " " << seen.Top << " " << seen.Right << " " << seen.Bottom;
    EXPECT_TRUE(Selected().empty());

    // Opening the panel again starts afresh.
    Trigger("DRCCheck1");
    Trigger("DRCCheck1");
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(Status().isEmpty());
}

TEST_F(DrcWindowTest, WindowRunReportsOnlyWhatTheViewShows)
{
    TForm1& w = OpenBoard(ClearanceBoard());
    OpenPanel();
    Box("SE_Kupfer").SetValueMm(0.30);
    // 40 pixels per mm: the view shows the top left corner only.
    w.SetZoom(0.4);
    w.BoardView()->View.ScrollX = 0;
    w.BoardView()->View.ScrollY = 0;
    w.BoardView()->SyncScrollBars();
    ASSERT_LT(w.BoardView()->View.VisibleBoardRect().Right, 2500);
    Run("B_Fenster");
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_LT(Entries()[0].Bereich.Right, 2000);
    Run("B_Komplett");
    EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(DrcWindowTest, RuleValuesLargerThanTheBoardAndEmptyBoards)
{
    OpenBoard(ClearanceBoard());
    OpenPanel();
    struct TCase {
        const char* Box;
        double Mm;
    } cases[] = {{"SE_Kupfer", 45.0}, {"SE_Bohrungen", 99.99}};
    for (const TCase& c : cases) {
        Box("SE_Kupfer").SetValueMm(0.3);
        Box("SE_Bohrungen").SetValueMm(0.5);
        Box(c.Box).SetValueMm(c.Mm);
        Messages.clear();
        QTest::mouseClick(Find<QPushButton>("B_Komplett"), Qt::LeftButton);
        EXPECT_FALSE(Window->DRCRunning()) << c.Box;
        ASSERT_EQ(Messages.size(), 1u) << c.Box;
        EXPECT_TRUE(Messages[0].Text.contains(QStringLiteral("grösser als die Platine"))) << Messages[0].Text.toStdString();
        EXPECT_EQ(Messages[0].Icon, TMsgIcon::Warning);
        EXPECT_TRUE(Entries().empty());
    }
    // A box cannot hold a negative value.
    Box("SE_Kupfer").SetValueMm(-1);
    EXPECT_EQ(Panel().Options().WKupfer, 0);

    // An empty board: nothing to report, and no complaint.
    Box("SE_Bohrungen").SetValueMm(0.5);
    Trigger("Neu1");
    Messages.clear();
    Run("B_Komplett");
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(Status(), QStringLiteral("0 Entries"));
}

TEST_F(DrcWindowTest, CancelStopsALongRunAndLeavesTheBoardAlone)
{
    // 29 rows of 39 pads 1 mm apart, each its own net, checked against a
    // clearance of 5 mm: every pad is compared with dozens of others.
    ObjektList l;
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 39; ++x)
            l.push_back(InitPad({float(50 + 100 * x), float(-50 - 100 * y)}, LayerC1, ShapeRound, 10, 30));
    TForm1& w = OpenBoard(std::move(l));
    OpenPanel();
    Box("SE_Kupfer").SetValueMm(5.0);
    const std::vector<uint8_t> before = EncodeLayout(w.Project);

    QTest::mouseClick(Find<QPushButton>("B_Komplett"), Qt::LeftButton);
    ASSERT_TRUE(w.DRCRunning());
    auto* progress = Find<QProgressDialog>("DRCProgress");
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_FALSE(Find<QPushButton>("B_Komplett")->isEnabled());
    // The window still paints while the check runs.
    const int frames = w.BoardView()->Frames();
    w.BoardView()->UpdatePreviewAll();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.BoardView()->Frames() > frames; }, 2000));
    QTest::keyClick(progress, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.DRCRunning(); }, 5000));
    QApplication::processEvents();

    EXPECT_EQ(Find<QProgressDialog>("DRCProgress"), nullptr);
    EXPECT_EQ(EncodeLayout(w.Project), before);
    EXPECT_TRUE(Find<QPushButton>("B_Komplett")->isEnabled());
    // What was found before the stop stays listed.
    EXPECT_EQ(Status(), QStringLiteral("%1 Entries").arg(Entries().size()));
    // A complete run lists 47 963 entries and takes many seconds.
    EXPECT_LT(Entries().size(), 24000u);
}

TEST_F(DrcWindowTest, RulesAreKeptInTheSettings)
{
    OpenBoard(ClearanceBoard());
    Box("SE_Kupfer").SetValueMm(0.42);
    Find<QCheckBox>("CB_LSFremd")->setChecked(true);
    Find<QCheckBox>("CB_BohrMax")->setChecked(false);
    ASSERT_TRUE(CloseWindow());
    {
        TIniFile ini(Path("CORVENNA50.INI"));
        EXPECT_EQ(ini.value("DRC/WKupfer").toString(), QStringLiteral("42"));
        EXPECT_EQ(ini.value("DRC/LSFremd").toString(), QStringLiteral("1"));
        EXPECT_EQ(ini.value("DRC/BohrMax").toString(), QStringLiteral("0"));
    }
    Start();
    EXPECT_DOUBLE_EQ(Box("SE_Kupfer").ValueMm(), 0.42);
    EXPECT_TRUE(Find<QCheckBox>("CB_LSFremd")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("CB_BohrMax")->isChecked());
}

} // namespace
