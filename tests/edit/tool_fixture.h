/*
 * TFakeHost answers the TToolHost calls without a window: its queries return its own project,
 * viewport, tool values and key state, and each request from a tool is counted or recorded in a
 * public field that tests read back. ToolTest builds a TToolDispatcher over that host, links the
 * host back to it so tool-button requests really switch tools, and installs the standard tools.
 * Its helpers turn board coordinates into client pixels, send left-button press, drag, hover,
 * release and click input, and read back the selection, the undo list length and the encoded
 * board.
 */
#pragma once
// A tool host without a window: a project with one board, a fixed viewport
// (zoom 0.1, no scroll, 1000 x 800 client pixels), keyboard state set by the
// test, and a record of what the tools asked of the window.

#include "edit/standard_tool.h"
#include "edit/tool_dispatcher.h"
#include "model/layout_file.h"
#include "model/project.h"
#include "view/render.h"
#include "view/viewport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvenna::testing {

class TFakeHost : public TToolHost {
public:
    // Project and viewport get the same 10000 x 8000 board so edge limits and pixel conversion
    // agree; GridPitch 127 is the 1.27 mm grid that the move tests step by.
    TFakeHost()
    {
        Proj.NewBoard("Test");
        Proj.View.BoardWidth = 10000;
        Proj.View.BoardHeight = 8000;
        View_.BoardWidth = 10000;
        View_.BoardHeight = 8000;
        View_.Zoom = 0.1;
        View_.ClientW = 1000;
        View_.ClientH = 800;
        View_.GridPitch = 127;
    }

    TProject& Project() override { return Proj; }
    const TViewport& View() const override { return View_; }
    TToolValues& Values() override { return Vals; }
    // A fresh render state is built on each call from the project's layer state and the viewport
    // size; the VirtualNodes field lets a test turn virtual nodes off.
    TRenderState RenderState() const override
    {
        TRenderState st;
        st.Layers = Proj.LayerState();
        st.BoardWidth = View_.BoardWidth;
        st.BoardHeight = View_.BoardHeight;
        st.VirtualNodes = VirtualNodes;
        return st;
    }
    TModifiers KeyboardModifiers() const override { return Keys; }

    void InvalidateObject(const TObjekt&) override { ++Invalidated; }
    void RepaintObject(const TObjekt&) override { ++Repainted; }
    void InvalidateArea(const TRect&) override { ++Invalidated; }
    void InvalidateAll() override { ++Invalidated; }
    void UpdatePreviews() override { ++PreviewUpdates; }
    void UpdateCommandStates() override { ++CommandUpdates; }
    void TakeSelectionValues() override { ++ValueTakes; }
    // The id is kept and, once ToolTest has set Dispatcher, also passed to it, so a tool that asks
    // for another tool actually changes the current one.
    void SelectToolButton(int id) override
    {
        Buttons.push_back(id);
        if (Dispatcher)
            Dispatcher->SelectTool(id);
    }
    void ShowBoardPopup(QPoint) override { ++Popups; }
    void ShowNodePopup(QPoint, int object, int node) override
    {
        NodePopupObject = object;
        NodePopupNode = node;
    }
    // Text editing is always reported as accepted; the index lets a test check which object was
    // opened.
    bool EditText(int index) override
    {
        EditedText = index;
        return true;
    }
    void ShowNameTip(QPoint, const std::string& name) override { Tip = name; }
    void ShowArcAngles(int start, int end) override { ArcAngles = {start, end}; }
    void ShowMeasureReadout(QPoint topLeft, const std::array<QString, 4>& values) override
    {
        ReadoutAt = topLeft;
        Readout = values;
        ReadoutShown = true;
        ++ReadoutShows;
    }
    void HideMeasureReadout() override { ReadoutShown = false; }
    bool ShowMil() const override { return Mil; }
    void PushView() override { ++Pushes; }
    // The centre is recorded as given, while the zoom really changes the viewport so later pixel
    // conversions follow it.
    void ZoomCentred(double zoom, int cx, int cy) override
    {
        View_.SetZoom(zoom);
        ZoomCentre = QPoint(cx, cy);
    }
    void SetZoom(double z) override { View_.SetZoom(z); }
    void DeleteCommand() override { ++Deletes; }
    void SetActiveLayer(int l) override { ActiveLayerSet = l; }
    void ToggleLayerVisible(int l) override { Toggled = l; }
    void SetOriginAt(TPunkt p) override { Origin = p; }

    TProject Proj;
    TViewport View_;
    TToolValues Vals;
    TModifiers Keys;
    TToolDispatcher* Dispatcher = nullptr;
    // Counters start at 0; EditedText and the node-popup fields start at -1 so a test can tell
    // that no call has happened.
    int Invalidated = 0, Repainted = 0, PreviewUpdates = 0, CommandUpdates = 0, ValueTakes = 0, Popups = 0,
        Pushes = 0, Deletes = 0, EditedText = -1, NodePopupObject = -1, NodePopupNode = -1, ActiveLayerSet = 0,
        Toggled = 0;
    std::vector<int> Buttons;
    std::string Tip;
    std::pair<int, int> ArcAngles{-1, -1};
    QPoint ReadoutAt;
    std::array<QString, 4> Readout;
    bool ReadoutShown = false;
    int ReadoutShows = 0;
    bool Mil = false;
    bool VirtualNodes = true;
    QPoint ZoomCentre;
    TPunkt Origin{-1, -1};
};

// A dispatcher over a fake host with the Standard and zoom tools.
class ToolTest : public ::testing::Test {
protected:
    // Members are built in declaration order, and Host is declared before Tools, so the host
    // already exists when the dispatcher receives it.
    ToolTest() : Tools(Host)
    {
        Host.Dispatcher = &Tools;
        InstallStandardTools(Tools);
    }

    ObjektList& Objects() { return Host.Proj.Objects(); }
    // DocumentChanged follows each push so the dispatcher does not keep working on its old view of
    // the list; the returned reference points into the list.
    TObjekt& Add(ObjektPtr o)
    {
        Objects().push_back(std::move(o));
        Tools.DocumentChanged();
        return *Objects().back();
    }

    // The client pixel of a board point (zoom 0.1, no scroll).
    static QPoint Px(double x, double y) { return QPoint(int(std::lround(x * 0.1)), int(std::lround(-y * 0.1))); }

    // LeftHeld is set for any left-button event or when asked for, so Drag reports the button down
    // and Hover reports it up.
    TPointerInput In(TButton b, QPoint c, TModifiers m = {}, bool leftHeld = false) const
    {
        TPointerInput in;
        in.Button = b;
        in.Client = c;
        in.Mods = m;
        in.LeftHeld = leftHeld || b == TButton::Left;
        return in;
    }
    void Press(QPoint c, TModifiers m = {}) { Tools.MouseDown(In(TButton::Left, c, m)); }
    void Drag(QPoint c, TModifiers m = {}) { Tools.MouseMove(In(TButton::None, c, m, true)); }
    void Hover(QPoint c, TModifiers m = {}) { Tools.MouseMove(In(TButton::None, c, m, false)); }
    // In would mark a left-button event as held, so the release clears LeftHeld afterwards to
    // report the button as up.
    void Release(QPoint c, TModifiers m = {})
    {
        TPointerInput in = In(TButton::Left, c, m);
        in.LeftHeld = false;
        Tools.MouseUp(in);
    }
    void Click(QPoint c, TModifiers m = {})
    {
        Press(c, m);
        Release(c, m);
    }

    // Indices come out in list order, ascending, which the tests compare against literal vectors.
    std::vector<int> Selected()
    {
        std::vector<int> out;
        for (size_t i = 0; i < Objects().size(); ++i)
            if (Objects()[i]->Selected)
                out.push_back(int(i));
        return out;
    }

    // The board as the layout writer stores it.
    size_t UndoSteps() { return Host.Proj.Current().UndoList.size(); }
    // The whole project is encoded as the layout writer stores it, so equal bytes mean equal
    // boards.
    std::vector<uint8_t> BoardBytes() { return EncodeLayout(Host.Proj); }

    TFakeHost Host;
    TToolDispatcher Tools;
};

} // namespace corvenna::testing
