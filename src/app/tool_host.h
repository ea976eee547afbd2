/*
 * Adapts the main window TForm1 to the TToolHost interface, so tools reach the project, viewport,
 * tool values, render state and all on-screen feedback only through this class. Each override
 * forwards to the window or its board view, adding at most a unit conversion, a margin or a guard.
 * The host keeps only a reference, so the window must outlive it.
 */
#pragma once
// The main window as the host of the tool state machines.

#include "app/board_view_widget.h"
#include "app/form1.h"
#include "edit/tool.h"
#include "view/render.h"

#include <QAction>
#include <QGuiApplication>

namespace corvenna {

class TWindowToolHost : public TToolHost {
public:
    // Keeps a reference without taking ownership; every call goes straight to this window.
    explicit TWindowToolHost(TForm1& w) : W(w) {}

    TProject& Project() override { return W.Project; }
    const TViewport& View() const override { return W.BoardView()->View; }
    TToolValues& Values() override { return W.Tool; }
    TRenderState RenderState() const override { return W.BoardRenderState(); }
    TModifiers KeyboardModifiers() const override
    {
        // When the window's KeyboardModifiersHook is set, it supplies the modifiers. Otherwise
        // queryKeyboardModifiers reads the keyboard state at call time, not the state stored in an
        // event.
        const Qt::KeyboardModifiers m = W.KeyboardModifiersHook ? W.KeyboardModifiersHook()
                                                                 : QGuiApplication::queryKeyboardModifiers();
        return TModifiers{bool(m & Qt::ShiftModifier), bool(m & Qt::ControlModifier), bool(m & Qt::AltModifier)};
    }
    bool ShowMil() const override { return W.ShowMil; }
    std::string Hotkeys() const override { return W.Settings.Hotkeys.toStdString(); }

    void InvalidateObject(const TObjekt& o) override { W.InvalidateObject(o); }
    void RepaintObject(const TObjekt& o) override { W.RepaintObject(o); }
    void InvalidateArea(const TRect& r) override
    {
        // Converts the board rectangle to client pixels and grows it by 5 pixels on every side
        // before invalidating. For example, a 10×10 client rectangle becomes 20×20.
        W.BoardView()->InvalidateBoard(View().BoardRectToClient(r).adjusted(-5, -5, 5, 5));
    }
    void InvalidateAll() override { W.RepaintBoard(); }
    void UpdatePreviews() override { W.BoardView()->UpdatePreviewAll(); }

    void UpdateCommandStates() override { W.UpdateCommandStates(); }
    // Passes whether Ctrl is held at the moment of the call.
    void TakeSelectionValues() override { W.TakeSelectionValues(KeyboardModifiers().Ctrl); }
    void SelectToolButton(int id) override { W.SelectToolButton(id); }
    void SetCursorShape(TCursorShape s) override { W.SetBoardCursor(s); }
    void ShowHelp(THelpId id) override { W.ShowToolHelp(id); }
    void ShowPosition(TPunkt p, QPoint client) override { W.ShowCursorPosition(p, client); }
    void ShowOffset(TPunkt d) override { W.ShowReadout(TReadoutMode::Relative, d.X, d.Y); }
    void ShowArcAngles(int start, int end) override { W.ShowReadout(TReadoutMode::ArcAngles, start, end); }
    void ShowMeasureReadout(QPoint topLeft, const std::array<QString, 4>& values) override
    {
        W.ShowMeasureReadout(topLeft, values);
    }
    void HideMeasureReadout() override { W.HideMeasureReadout(); }
    void ShowNameTip(QPoint client, const std::string& name) override { W.ShowNameTip(client, name); }
    void GrabPointer(bool on) override { W.GrabBoardPointer(on); }
    void AutoScroll(QPoint client) override { W.AutoScroll(client); }
    // Qt stacks override cursors, so each Busy(true) needs a matching Busy(false); otherwise the
    // wait cursor stays.
    void Busy(bool on) override
    {
        if (on)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    }

    bool StartNetSearch(int picked) override { return W.StartNetSearch(picked); }
    void CancelNetSearch() override { W.CancelNetSearch(); }

    void PushView() override { W.PushView(); }
    void ZoomCentred(double zoom, int cx, int cy) override { W.ZoomCentred(zoom, cx, cy); }
    void SetZoom(double z) override { W.SetZoom(z); }
    void RefreshPointer() override { W.RefreshBoardPointer(); }

    void ShowBoardPopup(QPoint client) override { W.ShowBoardPopup(client); }
    void ShowNodePopup(QPoint client, int object, int node) override { W.ShowNodePopup(client, object, node); }
    // Without a hook there is no text editing, and the call reports false.
    bool EditText(int index) override { return W.EditTextHook ? W.EditTextHook(index) : false; }

    void DeleteCommand() override { W.DeleteCommand(); }
    void PlatedCommand() override
    {
        // Looks up the action by object name and triggers it only if it exists and is enabled. In
        // any other state the call does nothing.
        if (QAction* a = W.Action(QStringLiteral("Durchkontaktierung1")); a && a->isEnabled())
            a->trigger();
    }
    void SetActiveLayer(int layer) override
    {
        W.SetActiveLayer(layer);
        // Repaints the whole board after the layer change, not only the affected objects.
        W.RepaintBoard();
    }
    void ToggleLayerVisible(int layer) override { W.ToggleLayerVisible(layer); }
    void SetOriginAt(TPunkt p) override { W.SetOriginAtPoint(p); }

private:
    TForm1& W;
};

} // namespace corvenna
