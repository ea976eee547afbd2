// Rubberbands and the autorouter in the window: the connect and autoroute
// tools, the clear command, and the autorouter's tool window. A route is
// searched on a worker thread over a copy of the board, so the window keeps
// painting and the search can be cancelled; meanwhile the window takes no
// input but the cancel button, Escape and the wheel, and the result is laid
// on the board only once the search is over.

#include "app/form1.h"

#include "app/autorouter_window.h"
#include "app/board_view_widget.h"
#include "app/language.h"
#include "app/tool_host.h"
#include "check/autorouter.h"
#include "check/rubberbands.h"
#include "edit/autoroute_tool.h"
#include "edit/connect_tool.h"
#include "edit/tool_dispatcher.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QThread>

#include <atomic>
#include <optional>

namespace corvenna {

// One search at a time: the worker, its copy of the board and what it found.
class TRouteSession : public QObject {
public:
    TRouteSession(TForm1& form) : QObject(&form), Form_(form) {}
    ~TRouteSession() override
    {
        // The window is going away: stop the search and forget its result.
        if (Worker_) {
            Cancel_ = true;
            Worker_->wait();
            delete Worker_;
        }
        qApp->removeEventFilter(this);
    }

    TAutoRouter* Window = nullptr;
    TAutoRouteTool* Tool = nullptr;
    int LastMode = -1;

    bool Busy() const { return Worker_ != nullptr; }
    void Cancel() { Cancel_ = true; }
    void Start(int a, int b);
    // Waits for the worker and lays its result on the board.
    void Finish();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Status(TRouteStatus s, const QString& text = QString());
    void SearchWindow(std::optional<TRect> r);

    TForm1& Form_;
    QThread* Worker_ = nullptr;
    std::atomic<bool> Cancel_{false};
    int A_ = -1, B_ = -1;
    const TObjekt* PadA_ = nullptr;
    const TObjekt* PadB_ = nullptr;
    size_t Count_ = 0;
    ObjektList Copy_, Snapshot_;
    TBoardSettings View_;
    TAutorouteOptions Options_;
    ObjektPtr Found_;
    TRouteStatus Why_ = TRouteStatus::NoPath;
};

void TRouteSession::Status(TRouteStatus s, const QString& text)
{
    if (Window)
        Window->SetStatus(s == TRouteStatus::Window ? text : RouteStatusText(s, Sprache()));
}

void TRouteSession::SearchWindow(std::optional<TRect> r)
{
    if (!Tool)
        return;
    TToolContext ctx = Form_.Tools().Context();
    Tool->ShowSearchWindow(ctx, r);
}

void TRouteSession::Start(int a, int b)
{
    if (Busy() || !Form_.Project.HasBoard())
        return;
    TProject& p = Form_.Project;
    ObjektList& list = p.Objects();
    A_ = a;
    B_ = b;
    PadA_ = list[size_t(a)].get();
    PadB_ = list[size_t(b)].get();
    Count_ = list.size();
    Copy_.clear();
    Snapshot_.clear();
    View_ = p.View;
    Options_ = TAutorouteOptions{};
    Options_.WidthMm = Window->WidthMm();
    Options_.ClearanceMm = Window->ClearanceMm();
    Options_.Layer = p.View.ActiveLayerNumber();
    Options_.NewObjectClearance = Form_.DefaultClearance;
    Cancel_ = false;
    Options_.Cancel = [this] { return Cancel_.load(); };
    Found_.reset();
    Why_ = TRouteStatus::NoPath;

    Status(TRouteStatus::Analyzing);
    Window->SetBusy(true);
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const TRouteProgressFn progress = [this](const TRouteProgress& pr) {
        const TRouteProgress copy = pr;
        QMetaObject::invokeMethod(
            this,
            [this, copy] {
                if (copy.Status == TRouteStatus::Window)
                    SearchWindow(copy.Window);
                Status(copy.Status, copy.Text);
            },
            Qt::QueuedConnection);
        return true;
    };
    // The board is copied on the search thread, for the search and for the
    // undo state a route needs: on a large board copying takes as long as a
    // frame or two. Nothing writes to the board meanwhile (the window takes
    // no input), so reading it there is safe.
    Worker_ = QThread::create([this, &list, progress, hook = Form_.RouteSearchHook] {
        if (hook)
            hook();
        if (!Cancel_) {
            CopyObjektList(list, Copy_);
            CopyObjektList(list, Snapshot_);
            for (auto& o : Snapshot_)
                o->Selected = 0;
        }
        if (!Cancel_)
            Found_ = FindRoute(Copy_, View_, A_, B_, Options_, progress, &Why_);
        // A search that ends as it is cancelled counts as cancelled.
        if (Cancel_) {
            Found_.reset();
            Why_ = TRouteStatus::Cancelled;
        }
    });
    connect(Worker_, &QThread::finished, this, [this] { Finish(); }, Qt::QueuedConnection);
    Worker_->start();
}

void TRouteSession::Finish()
{
    if (!Worker_)
        return;
    Worker_->wait();
    delete Worker_;
    Worker_ = nullptr;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    // Progress still on its way belongs to the search that just ended.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    SearchWindow(std::nullopt);
    Window->SetBusy(false);
    Copy_.clear();

    TProject& p = Form_.Project;
    // The board cannot change during a search; should it have all the same
    // (a board switched by a program), the result is dropped.
    const bool same = p.HasBoard() && p.Objects().size() == Count_ && p.Objects()[size_t(A_)].get() == PadA_ &&
                      p.Objects()[size_t(B_)].get() == PadB_;
    if (!same) {
        Snapshot_.clear();
        Status(TRouteStatus::Cancelled);
        return;
    }
    TWindowToolHost& host = *Form_.ToolHost_;
    ObjektList& list = p.Objects();
    RepaintWithRubberbands(host, *list[size_t(A_)]);
    RepaintWithRubberbands(host, *list[size_t(B_)]);
    const TRouteResult r = ApplyRoute(p, A_, B_, std::move(Found_), Why_, &Snapshot_);
    Snapshot_.clear();
    if (r.Routed)
        Form_.InvalidateObject(*list[size_t(r.Track)]);
    Form_.Tools().DocumentChanged();
    Status(r.Status);
    Form_.UpdateCommandStates();
}

bool TRouteSession::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::Close:
        // Closing the window ends the search first.
        if (watched == &Form_) {
            Cancel_ = true;
            Finish();
        }
        return false;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            Cancel_ = true;
            return true;
        }
        [[fallthrough]];
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ContextMenu: {
        // Only the autorouter window's cancel button works during a search.
        auto* w = qobject_cast<QWidget*>(watched);
        return !(w && Window && w->window() == Window);
    }
    default:
        return false;
    }
}

// ---------------------------------------------------------------- the window side

void TForm1::BuildRouting()
{
    Route_ = new TRouteSession(*this);
    auto* window = new TAutoRouter(this);
    Route_->Window = window;
    window->HelpRequested = [this](int topic) { HelpRequest(topic); };
    window->CancelRequested = [this] { CancelRoute(); };
    window->MilNow = [this] { return ShowMil; };
    window->SetStatus(RouteStatusText(TRouteStatus::Ready, Sprache()));

    Tools().Register(tmConnect, std::make_unique<TConnectTool>());
    TRouteHooks hooks;
    hooks.Route = [this](int a, int b) { Route_->Start(a, b); };
    hooks.Status = [this](TRouteStatus s) { Route_->Window->SetStatus(RouteStatusText(s, Sprache())); };
    auto tool = std::make_unique<TAutoRouteTool>(hooks);
    Route_->Tool = tool.get();
    Tools().Register(tmAutoRoute, std::move(tool));

    // The window floats while the autoroute tool is chosen; every other tool hides it.
    CommandStateHooks.push_back([this] {
        const int mode = Interaction().ToolMode;
        if (mode == Route_->LastMode)
            return;
        Route_->LastMode = mode;
        Route_->Window->setVisible(mode == tmAutoRoute && !PhotoView);
    });

    if (QAction* clear = Action(QStringLiteral("Luftlinienentfernen1"))) {
        clear->setProperty("later", false);
        connect(clear, &QAction::triggered, this, [this] { ClearConnectionsCommand(); });
    }
    UpdateCommandStates();
}

TAutoRouter* TForm1::AutoRouterWindow() const { return Route_ ? Route_->Window : nullptr; }
bool TForm1::Routing() const { return Route_ && Route_->Busy(); }
void TForm1::CancelRoute()
{
    if (Route_)
        Route_->Cancel();
}
void TForm1::FinishRoute()
{
    if (Route_)
        Route_->Finish();
}

void TForm1::RouteUnitChanged(bool mil)
{
    if (Route_ && Route_->Window->isVisible())
        Route_->Window->SetMil(mil);
}

void TForm1::ClearConnectionsCommand()
{
    if (!Project.HasBoard() || !HasRubberbands(Project.Objects()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TClearConnectionsResult r = ClearConnections(Project);
    QApplication::restoreOverrideCursor();
    if (r.Removed > 0) {
        Project.Modified = true;
        RepaintBoard();
    }
    UpdateCommandStates();
    Message(QString::fromStdString(ClearConnectionsMessage(r, Sprache())), TMsgIcon::Information);
}

} // namespace corvenna
