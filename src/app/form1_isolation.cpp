// Isolation milling and board outline milling from the window. The outlines
// are computed off the window's thread on a copy of the board, so the window
// keeps painting and the cancel button answers; a cancelled run changes
// nothing. The outlines stay drawn over their board until deleted.

#include "app/form1.h"

#include "app/board_copy.h"
#include "app/board_view_widget.h"
#include "app/isoprogress_dlg.h"
#include "app/language.h"
#include "app/refholes_widget.h"
#include "app/texts_export.h"
#include "app/umriss_dlg.h"
#include "output/contour.h"
#include "output/isolation_hpgl.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace corvenna {

namespace {

// One outline computation: the board's objects and a copy of them made by
// the worker, what the worker reports, and its result.
struct TOutlineJob {
    ObjektList* Source = nullptr;
    ObjektList Objects;
    TOutlineOptions Options;
    std::atomic<int> Stage{0};
    std::atomic<int> Percent{0};
    std::atomic<bool> Cancel{false};
    TOutlineResult Result;
};

// Runs the computation on a worker thread behind the progress window; false
// when it was cancelled.
bool RunOutlineJob(TForm1& w, TOutlineJob& job)
{
    TIsoProgressDlg dlg(&w);
    dlg.CancelRequested = [&job] { job.Cancel = true; };
    // The copy is made on the worker as well: a first copy of a big board
    // costs long enough to be seen, and the progress window keeps every
    // command away from the board meanwhile.
    std::unique_ptr<QThread> worker(QThread::create([&job] {
        if (!CopyBoardObjects(*job.Source, job.Objects, job.Cancel)) {
            job.Result.Cancelled = true;
            return;
        }
        job.Result = ComputeOutlines(job.Objects, job.Options, [&job](TOutlineStage stage, int percent) {
            job.Stage.store(int(stage), std::memory_order_relaxed);
            job.Percent.store(percent, std::memory_order_relaxed);
            return !job.Cancel.load(std::memory_order_relaxed);
        });
    }));
    QTimer poll;
    poll.setInterval(50);
    auto show = [&dlg, &job] {
        dlg.SetProgress(TOutlineStage(job.Stage.load(std::memory_order_relaxed)),
                        job.Percent.load(std::memory_order_relaxed));
    };
    QObject::connect(&poll, &QTimer::timeout, &dlg, show);
    QObject::connect(worker.get(), &QThread::finished, &dlg, [&dlg, show] {
        show();
        dlg.Finish();
    });
    QTimer::singleShot(0, &dlg, [&w, &dlg, &worker, &poll] {
        if (w.ProgressHook)
            w.ProgressHook(dlg);
        worker->start();
        poll.start();
    });
    QApplication::setOverrideCursor(Qt::BusyCursor);
    dlg.exec();
    QApplication::restoreOverrideCursor();
    if (!worker->isFinished()) {
        job.Cancel = true;
        worker->wait();
    }
    return !job.Result.Cancelled;
}

} // namespace

void TForm1::BuildIsolationCommands()
{
    UmrissDlg_ = new TUmrissDlg(this);
    UmrissDlg_->HelpRequested = [this](int topic) { HelpRequest(topic); };
    KonturDlg_ = new TKonturFraesenDlg(this);
    KonturDlg_->HelpRequested = [this](int topic) { HelpRequest(topic); };
    const std::pair<const char*, void (TForm1::*)()> commands[] = {
        {"UmrissHPGLplt1", &TForm1::IsolationCommand},
        {"PlatinenkonturHPGLplt1", &TForm1::ContourCommand},
    };
    for (const auto& [name, command] : commands) {
        QAction* a = Action(QLatin1String(name));
        a->setProperty("later", false);
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this, command = command] { (this->*command)(); });
    }
    connect(B_UmrisseEntfernen_, &QPushButton::clicked, this, [this] { DeleteOutlines(); });
    B_UmrisseEntfernen_->setAccessibleName(B_UmrisseEntfernen_->text());
    // The outlines are closed white lines one pixel wide over the board they were computed on.
    BoardOverlays.push_back([this](QPainter& p, const QTransform& t) {
        if (Umrisse.empty() || !Project.HasBoard() || UmrisseBoard != &Project.Current())
            return;
        const QRect clip = t.inverted().mapRect(QRectF(p.clipBoundingRect())).toAlignedRect().adjusted(-1, -1, 1, 1);
        p.setTransform(t);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::white, 0));
        p.setBrush(Qt::NoBrush);
        for (const auto& u : Umrisse) {
            if (u.empty())
                continue;
            int x0 = u[0].x(), x1 = x0, y0 = u[0].y(), y1 = y0;
            for (const QPoint& q : u) {
                x0 = std::min(x0, q.x());
                x1 = std::max(x1, q.x());
                y0 = std::min(y0, q.y());
                y1 = std::max(y1, q.y());
            }
            if (QRect(QPoint(x0, y0), QPoint(x1, y1)).intersects(clip))
                p.drawPolygon(u.data(), int(u.size()));
        }
    });
}

void TForm1::DeleteOutlines()
{
    B_UmrisseEntfernen_->hide();
    if (Umrisse.empty() && !UmrisseBoard)
        return;
    Umrisse.clear();
    Umrisse.shrink_to_fit();
    UmrisseBoard = nullptr;
    BoardView_->InvalidateAll();
}

void TForm1::IsolationCommand()
{
    if (!Project.HasBoard())
        return;
    UmrissDlg_->Prepare(Colours, ShowMil, Project.Objects());
    if (!RunDialog(*UmrissDlg_))
        return;
    const TIsolationOptions o = UmrissDlg_->Options(Settings.HPGLSonderFaktor);
    const int lang = Sprache();
    const QString caption = IsolationCaption(lang);
    const TIsolationCheck check = CheckIsolationMaterial(Project.Objects(), Project.View, o);
    if (check.PlaneOn)
        Message(IsolationPlaneWarning(lang), TMsgIcon::Warning, QMessageBox::Ok, caption);
    if (!check.AnyMaterial) {
        DeleteOutlines();
        Message(IsolationNothingToMill(lang), TMsgIcon::Warning, QMessageBox::Ok, caption);
        return;
    }
    TOutlineJob job;
    job.Source = &Project.Objects();
    job.Options = OutlineOptionsFor(o);
    // A cancelled run keeps the outlines of the run before.
    if (!RunOutlineJob(*this, job))
        return;
    DeleteOutlines();
    Umrisse = std::move(job.Result.Umrisse);
    UmrisseBoard = &Project.Current();
    B_UmrisseEntfernen_->show();
    BoardView_->InvalidateAll();

    // The files; one that cannot be written is reported and the save dialog comes back.
    for (;;) {
        const QString path = ChooseExportFile(Tr(tx::HpglSaveTitle), CurDirPLT, QString(), Tr(tx::HpglFilter),
                                              QStringLiteral("PLT"));
        if (path.isEmpty())
            return;
        const QDir dir = QFileInfo(path).dir();
        const auto files = IsolationFiles(job.Objects, Project.View, Umrisse, o, lang, path.toStdString());
        bool written = true;
        for (size_t i = 0; i < files.size() && written; ++i)
            written = WriteExportFile(i == 0 ? path : dir.filePath(QString::fromStdString(files[i].Name)),
                                      files[i].Text, caption);
        if (written) {
            CurDirPLT = dir.absolutePath();
            return;
        }
    }
}

void TForm1::ContourCommand()
{
    if (!Project.HasBoard())
        return;
    const TContourMaterial m = ContourMaterial(Project.Objects());
    if (!m.Any) {
        Message(Tr(tx::KonturNoElements), TMsgIcon::Warning, QMessageBox::Ok, Tr(tx::TKonturFraesenDlg));
        return;
    }
    // The reference holes are one setting shared with isolation milling.
    KonturDlg_->Prepare(m.AnySelected, UmrissDlg_->Holes->Holes());
    if (!RunDialog(*KonturDlg_))
        return;
    UmrissDlg_->Holes->SetHoles(KonturDlg_->Holes->Holes());
    const std::string bytes =
        ContourHpgl(Project.View, Project.Objects(), KonturDlg_->Options(Settings.HPGLSonderFaktor));
    for (;;) {
        const QString path = ChooseExportFile(Tr(tx::HpglSaveTitle), CurDirPLT, QString(), Tr(tx::HpglFilter),
                                              QStringLiteral("PLT"));
        if (path.isEmpty())
            return;
        if (WriteExportFile(path, bytes, Tr(tx::TKonturFraesenDlg))) {
            CurDirPLT = QFileInfo(path).absolutePath();
            return;
        }
    }
}

} // namespace corvenna
