// The design rule check in the window (the panel, runs beside the window's
// thread with a progress window, the hatched marks over the board, zooming
// to an entry) and the connection-test and solder-mask tools.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/drc_dlg.h"
#include "app/drc_job.h"
#include "app/drc_panel.h"
#include "app/language.h"
#include "app/net_job.h"
#include "app/side_panel.h"
#include "app/sliced_copy.h"
#include "app/texts.h"
#include "app/texts_drc.h"
#include "app/tool_host.h"
#include "edit/mask_tool.h"
#include "edit/test_tool.h"
#include "edit/tool_dispatcher.h"

#include <QAction>
#include <QListView>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace corvenna {

// Sets up everything the check and the connection search need; DRCCommand, CancelDRC, DRCFinished
// and the poll dereference Drc_, DrcCopy_, DrcJob_ and DrcPoll_ unchecked, so this must run before
// any of them. Only DRCRunning, NetSearchRunning, CancelNetSearch, PaintViolations and
// SaveDRCSettings test for null first.
void TForm1::BuildDRC()
{
    Tools().Register(tmTest, std::make_unique<TTestTool>());
    Tools().Register(tmLoetstopp, std::make_unique<TMaskTool>());

    Drc_ = new TDRC_Dlg;
    P_DRC_->SetContent(Drc_);
    // When the panel has no such child the button keeps its name and nothing else changes.
    if (auto* hide = P_DRC_->findChild<QToolButton*>(QStringLiteral("P_DRC_Hide")))
        hide->setObjectName(QStringLiteral("SB_DRCFenster"));
    Drc_->SetOptions(ReadDRCOptions(*Ini_));
    Drc_->SetMil(ShowMil);
    // The lambda reads the window's Colours each time it is called, so later colour changes reach
    // the list without setting this again.
    Drc_->Model()->LayerColour = [this](int layer) { return Colours.Layer(layer); };
    connect(Drc_->B_Komplett, &QPushButton::clicked, this, [this] { DRCCommand(false); });
    connect(Drc_->B_Fenster, &QPushButton::clicked, this, [this] { DRCCommand(true); });
    connect(Drc_, &TDRC_Dlg::MarkingChanged, this, [this] { BoardView_->UpdatePreviewAll(); });
    connect(Drc_, &TDRC_Dlg::EntryActivated, this, [this](int row) { ZoomToViolation(row); });

    // Opening the panel starts afresh: earlier results go.
    QAction* toggle = Action(QStringLiteral("DRCCheck1"));
    // Removes every earlier handler of this action that targets the window, so a click runs only
    // the toggle below and does not open and close the panel at once.
    disconnect(toggle, &QAction::triggered, this, nullptr);
    connect(toggle, &QAction::triggered, this, [this] {
        if (P_DRC_->isVisible()) {
            P_DRC_->hide();
        } else {
            // While a check runs its entries are left alone; DRCFinished replaces them when the
            // run ends.
            if (!DRCRunning())
                Drc_->ClearEntries();
            P_DRC_->show();
        }
        RefreshCommands();
    });

    DrcCopy_ = new TSlicedCopy(this);
    DrcJob_ = new TDRCJob(this);
    DrcJob_->Finished = [this](TDRCResult r) { DRCFinished(std::move(r)); };
    DrcPoll_ = new QTimer(this);
    // Every 50 ms the panel and the progress window take the job's percentages; once cancelling,
    // the window's bar stays where it stopped under the cancel text set by CancelDRC.
    DrcPoll_->setInterval(50);
    connect(DrcPoll_, &QTimer::timeout, this, [this] {
        Drc_->ShowRunning(DrcJob_->Percent());
        if (DrcProgress_ && !DrcJob_->Cancelling())
            DrcProgress_->setValue(DrcJob_->OverallPercent());
    });

    NetJob_ = new TNetJob(this);
    // Returns nullptr when there is no board, so the job can tell there is nothing to search.
    NetJob_->Board = [this] { return Project.HasBoard() ? &Project.Objects() : nullptr; };
    NetJob_->Finished = [this](const std::vector<int>& marked) { NetSearchFinished(marked); };
    // An edit, an undo or another board makes a search under way pointless.
    auto commands = std::move(Project.CommandsChanged);
    Project.CommandsChanged = [this, commands](TProject& p) {
        CancelNetSearch();
        if (commands)
            commands(p);
    };
    auto switched = std::move(Project.BoardSwitched);
    Project.BoardSwitched = [this, switched](TProject& p) {
        CancelNetSearch();
        if (switched)
            switched(p);
    };
}

bool TForm1::StartNetSearch(int picked)
{
    if (!NetJob_ || !Project.HasBoard())
        return false;
    NetJob_->Start(Project.Objects(), Project.View, picked);
    return true;
}

void TForm1::CancelNetSearch()
{
    if (NetJob_)
        NetJob_->Cancel();
}

bool TForm1::NetSearchRunning() const { return NetJob_ && NetJob_->Running(); }

// The indices in marked are used unchecked as positions in the current list. The flags taken
// before the change let the repaint compare old and new selection.
void TForm1::NetSearchFinished(const std::vector<int>& marked)
{
    ObjektList& list = Project.Objects();
    const std::vector<uint8_t> before = SelectionFlags(list);
    for (auto& o : list)
        o->Selected = 0;
    for (int i : marked)
        list[size_t(i)]->Selected = 1;
    RepaintSelectionChange(*ToolHost_, list, before);
    UpdateCommandStates();
}

// A check has two phases: the copy of the board, then the job on it; either one counts as running.
bool TForm1::DRCRunning() const { return DrcJob_ && (DrcJob_->Running() || DrcCopy_->Running()); }

void TForm1::DRCCommand(bool visibleWindow)
{
    if (!Project.HasBoard() || DRCRunning())
        return;
    const TDRCOptions o = Drc_->Options();
    // A distance rule wider than the board would compare every object with
    // nearly every other one and tell nothing.
    const int32_t side = std::max(Project.View.BoardWidth, Project.View.BoardHeight);
    // Index 0 is the copper rule and 1 the drill rule, matching RuleCaption(i). For a 100000 by
    // 80000 board, side is 100000, so a copper distance of 120000 stops here with a warning.
    const std::pair<bool, int32_t> distances[2] = {{o.Kupfer, o.WKupfer}, {o.Bohrungen, o.WBohrungen}};
    for (int i = 0; i < 2; ++i)
        if (distances[i].first && distances[i].second > side) {
            Message(Tr(tx::DRCValueTooLarge).arg(Drc_->RuleCaption(i)), TMsgIcon::Warning);
            return;
        }
    std::optional<TRect> area;
    // Without a value the whole board is checked.
    if (visibleWindow)
        area = BoardView_->View.VisibleBoardRect();

    Drc_->ClearEntries();
    Drc_->SetRunning(true);
    Drc_->ShowRunning(0);

    // The progress window keeps the board as it is until the check is done
    // (it is modal), and its button and Escape stop the check.
    DrcProgress_ = new QProgressDialog(DRCRunningText(Sprache()), Tr(tx::Cancel), 0, 100, this);
    DrcProgress_->setObjectName(QStringLiteral("DRCProgress"));
    DrcProgress_->setWindowTitle(Tr(tx::DRCProgressCaption));
    DrcProgress_->setAccessibleName(DRCRunningText(Sprache()));
    DrcProgress_->setWindowModality(Qt::WindowModal);
    DrcProgress_->setAutoClose(false);
    DrcProgress_->setAutoReset(false);
    DrcProgress_->setMinimumDuration(0);
    DrcProgress_->setValue(0);
    connect(DrcProgress_, &QProgressDialog::canceled, this, [this] { CancelDRC(); });
    DrcProgress_->open();
    DrcPoll_->start();

    // The check works on a copy: the window goes on painting the board while
    // the check grows, shrinks and marks objects of its own.
    const TBoardSettings board = Project.View;
    // Board settings and options are captured by value, so changes made during the run do not
    // reach it; the job starts only once the copy is complete.
    DrcCopy_->Start(Project.Objects(), [this, board, o, area](ObjektList copy) {
        DrcJob_->Start(std::move(copy), board, o, area);
    });
}

void TForm1::CancelDRC()
{
    if (!DRCRunning())
        return;
    // Cancelling during the copy never starts the job, so DRCFinished is called here directly with
    // no entries.
    if (DrcCopy_->Running()) {
        // Stopped before the check began: nothing found.
        DrcCopy_->Cancel();
        DRCFinished({});
        return;
    }
    // The job stops on its own time and its Finished callback closes the window; the button is
    // disabled so it cannot be pressed again meanwhile.
    DrcJob_->Cancel();
    if (DrcProgress_) {
        DrcProgress_->setLabelText(Tr(tx::Cancel) + QStringLiteral("..."));
        if (QPushButton* b = DrcProgress_->findChild<QPushButton*>())
            b->setEnabled(false);
    }
}

void TForm1::DRCFinished(TDRCResult r)
{
    DrcPoll_->stop();
    if (DrcProgress_) {
        // Closing a QProgressDialog emits canceled, which would call CancelDRC again;
        // disconnecting first prevents that. deleteLater is used since this may run inside the
        // dialog's own canceled signal.
        DrcProgress_->disconnect(this);
        DrcProgress_->close();
        DrcProgress_->deleteLater();
        DrcProgress_ = nullptr;
    }
    Drc_->SetRunning(false);
    // A stopped run lists what it found so far.
    Drc_->ShowEntries(std::move(r.Entries));
}

// A row outside the list or a missing board does nothing. Every object is deselected; deselected
// records whether any had been selected, so the commands update only then.
void TForm1::ZoomToViolation(int row)
{
    const std::vector<TDRCFehler>& entries = Drc_->Model()->Entries();
    if (!Project.HasBoard() || row < 0 || size_t(row) >= entries.size())
        return;
    bool deselected = false;
    for (auto& o : Project.Objects()) {
        deselected = deselected || o->Selected;
        o->Selected = 0;
    }
    const TViewport& v = BoardView_->View;
    const auto target =
        DRCZoomTarget(entries[size_t(row)], Project.View, v.ClientW, v.ClientH, PhotoView && PhotoFromBelow);
    // With no zoom target the view stays; the board is repainted only when the selection changed.
    if (target)
        ZoomCentred(target->Zoom, target->CenterX, target->CenterY);
    else if (deselected)
        RepaintBoard();
    if (deselected)
        UpdateCommandStates();
}

void TForm1::PaintViolations(QPainter& p)
{
    if (!Drc_ || !Project.HasBoard())
        return;
    const std::vector<TDRCFehler>& entries = Drc_->Model()->Entries();
    if (entries.empty())
        return;
    // Entries whose marked area lies wholly outside the client area are skipped; the rest are
    // drawn as their contours through the board-to-client transform, or as their rectangle when
    // they have none.
    const TViewport& v = BoardView_->View;
    const QTransform t = v.BoardToClient();
    const QRect client(0, 0, v.ClientW, v.ClientH);
    // save and restore keep the white pen, hatch brush and brush origin out of later painting.
    p.save();
    p.setPen(QPen(Qt::white, 0));
    p.setBrush(QBrush(Qt::white, Qt::BDiagPattern));
    // The hatch stays put on the board while it scrolls.
    p.setBrushOrigin(QPoint(-(v.ScrollX % 8), -(v.ScrollY % 8)));
    for (const TDRCFehler& e : entries) {
        if (!e.Markiert)
            continue;
        const QRect r = v.BoardRectToClient(e.Bereich.Normalised());
        if (!r.intersects(client))
            continue;
        if (e.Konturen) {
            for (const QPolygon& poly : *e.Konturen)
                p.drawPolygon(t.map(QPolygonF(poly)));
        } else {
            p.drawRect(r);
        }
    }
    p.restore();
}

// Does nothing before BuildDRC has made the panel.
void TForm1::SaveDRCSettings()
{
    if (Drc_)
        WriteDRCOptions(*Ini_, Drc_->Options());
}

} // namespace corvenna
