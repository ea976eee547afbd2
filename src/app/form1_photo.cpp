// The photo view: its tool window, the mirrored view from below and the
// zoom tool that is the only tool while it is shown.

#include "app/board_view_widget.h"
#include "app/form1.h"
#include "app/photo_dlg.h"
#include "edit/tool_dispatcher.h"

#include <QToolButton>

namespace corvenna {

void TForm1::BuildPhotoView()
{
    RealAnsichtDlg_ = new TRealAnsichtDlg(this);
    RealAnsichtDlg_->Shown = [this] {
        PhotoView = true;
        PhotoChange(true);
    };
    RealAnsichtDlg_->Hidden = [this] {
        if (Closing_ || !PhotoView)
            return;
        PhotoView = false;
        PhotoChange(true);
        // Closing the window ends the photo view's zoom tool.
        if (Tools_ && Tools_->State.ToolButton == tbRealAnsicht)
            SelectTool(tmStandard);
    };
    RealAnsichtDlg_->Changed = [this] { PhotoChange(false); };
    RealAnsichtDlg_->HelpRequested = [this](int topic) { HelpRequest(topic); };
}

void TForm1::PhotoToolSelected(int buttonId)
{
    if (!RealAnsichtDlg_)
        return;
    if (buttonId != tbRealAnsicht) {
        if (RealAnsichtDlg_->isVisible())
            RealAnsichtDlg_->hide();
        return;
    }
    if (SB_Sperrflaeche_ && SB_Sperrflaeche_->isChecked())
        SB_Sperrflaeche_->click();
    if (!RealAnsichtDlg_->isVisible())
        RealAnsichtDlg_->show();
    RealAnsichtDlg_->raise();
}

void TForm1::PhotoChange(bool showingOrHiding)
{
    TViewport& v = BoardView_->View;
    // The same part of the board stays in view when it turns over.
    auto mirrorScroll = [&v] {
        v.ScrollX = v.PaintWidth() - v.ScrollX - v.ClientW;
        v.ClampScroll();
    };
    const bool side2 = RealAnsichtDlg_->FromBelow();
    if (side2 != PhotoFromBelow) {
        PhotoFromBelow = side2;
        mirrorScroll();
    }
    if (showingOrHiding && side2)
        mirrorScroll();
    PhotoSilkscreen = RealAnsichtDlg_->Silkscreen();
    PhotoXRay = RealAnsichtDlg_->SeeThrough();
    v.PhotoView = PhotoView;
    v.PhotoFromBelow = PhotoFromBelow;
    BoardView_->SyncScrollBars();
    LayoutStatusLine();
    RepaintBoard();
    ViewChanged();
}

} // namespace corvenna
