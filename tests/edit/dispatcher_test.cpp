// The dispatcher: tool selection, the shortcut handler, the space-bar zoom
// and the rules it applies before any tool sees an event.

#include "tool_fixture.h"

#include "model/undo.h"

namespace corvenna::testing {
namespace {

// A tool that records what reaches it and draws tracks: a press starts
// drawing, the right button stops.
class TRecordingTool : public TTool {
public:
    void MouseDown(TToolContext& c, const TPointerEvent& e) override
    {
        Presses.push_back(e.Point());
        if (e.Button == TButton::Left)
            DrawingNow = true;
        else
            DrawingNow = false;
        (void)c;
    }
    TKeyResult KeyDown(TToolContext&, const TKeyEvent& k) override
    {
        Keys.push_back(k.Key);
        return k.Key == TKey::Up || k.Key == TKey::Space || k.Key == TKey::Delete ? TKeyResult::Handled
                                                                                 : TKeyResult::NotHandled;
    }
    bool Drawing(const TToolContext&) const override { return DrawingNow; }
    bool Enter(TToolContext&) override { return Accept; }
    std::vector<TPunkt> Presses;
    std::vector<TKey> Keys;
    bool DrawingNow = false;
    bool Accept = true;
};

class DispatcherTest : public ToolTest {
protected:
    void SetUp() override
    {
        auto t = std::make_unique<TRecordingTool>();
        Rec = t.get();
        Tools.Register(tmLine, std::move(t));
        Add(InitPad({1000, -1000}, LayerC1, ShapeRound, 30, 100));
        Add(InitPad({3000, -1000}, LayerC1, ShapeRound, 30, 100));
    }
    bool Key(TKey k, TModifiers m = {}, char letter = 0)
    {
        TKeyEvent e;
        e.Key = k;
        e.Mods = m;
        e.Letter = letter;
        return Tools.ShortCut(e);
    }
    TRecordingTool* Rec = nullptr;
};

TEST_F(DispatcherTest, ToolSelectionDeselectsByTool)
{
    struct Case {
        int Button;
        bool KeepsPad;
    };
    for (const Case& c : {Case{tmZoom, true}, Case{tmStandard, true}, Case{tmLine, false}, Case{tmConnect, false},
                          Case{tbRealAnsicht, false}, Case{tmMessen, false}}) {
        Objects()[0]->Selected = 1;
        Tools.SelectTool(c.Button);
        EXPECT_EQ(Objects()[0]->Selected != 0, c.KeepsPad) << c.Button;
    }
    // The photo view uses the zoom tool.
    Tools.SelectTool(tbRealAnsicht);
    EXPECT_EQ(Tools.State.ToolMode, tmZoom);
    EXPECT_EQ(Tools.Cursor(), TCursorShape::Lupe);
}

TEST_F(DispatcherTest, ACancelledToolLeavesStandard)
{
    Rec->Accept = false;
    EXPECT_FALSE(Tools.SelectTool(tmLine));
    EXPECT_EQ(Tools.State.ToolMode, tmStandard);
}

TEST_F(DispatcherTest, PressesAreSnappedUnlessCtrlAndFixTheGesture)
{
    Tools.SelectTool(tmLine);
    Tools.MouseDown(In(TButton::Left, QPoint(103, 98)));
    Tools.MouseDown(In(TButton::Left, QPoint(103, 98), {.Ctrl = true}));
    ASSERT_EQ(Rec->Presses.size(), 2u);
    EXPECT_EQ(Rec->Presses[0], (TPunkt{1016, -1016}));
    EXPECT_EQ(Rec->Presses[1], (TPunkt{1030, -980}));
    EXPECT_TRUE(Tools.State.ActionActive);
    EXPECT_EQ(Tools.State.FixPoint, (TPunkt{1016, -1016}));
    // The middle button does nothing; a right press ends the gesture.
    Tools.MouseDown(In(TButton::Middle, QPoint(10, 10)));
    EXPECT_EQ(Rec->Presses.size(), 2u);
    Tools.MouseDown(In(TButton::Right, QPoint(10, 10)));
    EXPECT_FALSE(Tools.State.ActionActive);
}

TEST_F(DispatcherTest, FixedKeys)
{
    Tools.State.LastClient = Px(2000, -1500);
    EXPECT_TRUE(Key(TKey::Digit0));
    EXPECT_EQ(Host.Origin, (TPunkt{2000, -1500}));
    EXPECT_TRUE(Key(TKey::F3));
    EXPECT_EQ(Host.ActiveLayerSet, int(LayerC2));
    EXPECT_TRUE(Key(TKey::F6));
    EXPECT_EQ(Host.Toggled, int(LayerS1));
    EXPECT_TRUE(Key(TKey::Delete));
    EXPECT_EQ(Host.Deletes, 1);
    // Alt leaves every key to the menus.
    EXPECT_FALSE(Key(TKey::Delete, {.Alt = true}));
    EXPECT_EQ(Host.Deletes, 1);
    // Space is not the shortcut handler's unless a track is being drawn.
    EXPECT_FALSE(Key(TKey::Space));
}

TEST_F(DispatcherTest, KeysGoToTheDrawingTool)
{
    Tools.SelectTool(tmLine);
    Tools.MouseDown(In(TButton::Left, Px(1000, -1000)));
    EXPECT_TRUE(Key(TKey::Space));
    EXPECT_TRUE(Key(TKey::Delete));
    EXPECT_EQ(Host.Deletes, 0);
    EXPECT_TRUE(Key(TKey::Up));
    EXPECT_EQ(Rec->Keys, (std::vector<TKey>{TKey::Space, TKey::Delete, TKey::Up}));
    // A key the tool leaves moves the selection; with nothing selected it is
    // the view's (a zoom) and records no empty undo step.
    const size_t steps = UndoSteps();
    EXPECT_TRUE(Key(TKey::Left));
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(DispatcherTest, ArrowsMoveTheSelectionByGridOrUnit)
{
    Objects()[0]->Selected = 1;
    Key(TKey::Right);
    Key(TKey::Down);
    Key(TKey::Left, {.Ctrl = true});
    EXPECT_FLOAT_EQ(Objects()[0]->X, 1126.0f);
    EXPECT_FLOAT_EQ(Objects()[0]->Y, -1127.0f);
    EXPECT_FLOAT_EQ(Objects()[1]->X, 3000.0f);
}

TEST_F(DispatcherTest, ToolLettersEscapeAndCtrl)
{
    struct Case {
        char Letter;
        int Button;
    };
    for (const Case& c : {Case{'Z', tmZoom}, Case{'L', tmLine}, Case{'V', tbRealAnsicht}, Case{'O', tmLoetstopp},
                          Case{'P', tmCircle}, Case{'N', tmVieleck}}) {
        Host.Buttons.clear();
        EXPECT_FALSE(Key(TKey::Letter, {}, c.Letter)); // left to the menus as well
        ASSERT_EQ(Host.Buttons.size(), 1u) << c.Letter;
        EXPECT_EQ(Host.Buttons[0], c.Button) << c.Letter;
    }
    Host.Buttons.clear();
    Key(TKey::Letter, {.Ctrl = true}, 'L');
    Key(TKey::Letter, {}, 'Q');
    EXPECT_TRUE(Host.Buttons.empty());
    EXPECT_TRUE(Key(TKey::Escape));
    EXPECT_EQ(Host.Buttons, std::vector<int>{tmStandard});
}

TEST_F(DispatcherTest, SpaceBarZoomRoundTrip)
{
    Tools.SelectTool(tmLine);
    TKeyEvent space;
    space.Key = TKey::Space;
    Tools.KeyDown(space);
    EXPECT_EQ(Tools.State.ToolMode, tmZoom);
    EXPECT_TRUE(Tools.State.SpaceZoom);
    // Repeats of the held key change nothing.
    space.AutoRepeat = true;
    Tools.KeyDown(space);
    Tools.KeyUp(space);
    EXPECT_EQ(Tools.State.ToolMode, tmZoom);
    space.AutoRepeat = false;
    Tools.KeyUp(space);
    EXPECT_EQ(Tools.State.ToolMode, tmLine);
    EXPECT_FALSE(Tools.State.SpaceZoom);

    // A paste under way continues after the zoom.
    Tools.State.ToolMode = tmInsert;
    Tools.KeyDown(space);
    Tools.KeyUp(space);
    EXPECT_EQ(Tools.State.ToolMode, tmInsert);
    EXPECT_EQ(Host.Buttons.back(), tmStandard);

    // Not while the left button is held, nor in the zoom tool.
    Tools.State.ToolMode = tmStandard;
    Tools.MouseDown(In(TButton::Left, Px(5000, -5000)));
    Tools.KeyDown(space);
    EXPECT_FALSE(Tools.State.SpaceZoom);
}

TEST_F(DispatcherTest, ZoomToolClickFrameAndRightButton)
{
    Tools.SelectTool(tmZoom);
    Tools.MouseDown(In(TButton::Left, Px(2000, -2000)));
    Tools.MouseUp(In(TButton::Left, Px(2000, -2000)));
    EXPECT_NEAR(Host.View_.Zoom, 0.14, 1e-9);
    EXPECT_EQ(Host.ZoomCentre, QPoint(2000, 2000));
    Tools.MouseDown(In(TButton::Right, Px(2000, -2000)));
    EXPECT_NEAR(Host.View_.Zoom, 0.1, 1e-9);
    EXPECT_EQ(Host.Pushes, 2);
    // A frame of 10 x 5 mm fills the 1000 x 800 view: zoom 1000 / 1000 = 1 > 800 / 500.
    Host.View_.Zoom = 0.1;
    Host.View_.ScrollX = Host.View_.ScrollY = 0;
    Tools.MouseDown(In(TButton::Left, Px(1000, -1000)));
    Tools.MouseMove(In(TButton::None, Px(1500, -1200), {}, true));
    Tools.MouseMove(In(TButton::None, Px(2000, -1500), {}, true));
    Tools.MouseUp(In(TButton::Left, Px(2000, -1500)));
    EXPECT_NEAR(Host.View_.Zoom, 1.0, 1e-9);
    EXPECT_EQ(Host.ZoomCentre, QPoint(1500, 1250));
    // A tiny frame counts as a click.
    Host.View_.Zoom = 0.1;
    Host.View_.ScrollX = Host.View_.ScrollY = 0;
    Tools.MouseDown(In(TButton::Left, Px(1000, -1000)));
    Tools.MouseMove(In(TButton::None, Px(1050, -1050), {}, true));
    Tools.MouseUp(In(TButton::Left, Px(1050, -1050)));
    EXPECT_NEAR(Host.View_.Zoom, 0.14, 1e-9);
}

} // namespace
} // namespace corvenna::testing
