/*
 * Runs the connection test in three stages: Start records the board's object pointers and has
 * TSlicedCopy copy the list, Search hands the copy to a worker thread, and Deliver takes the marks
 * back through a queued call. Each search has its own TRun; Current_ is the live one and Runs_
 * holds each run whose thread may still need joining.
 */
#include "app/net_job.h"

#include "app/sliced_copy.h"
#include "check/connectivity.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>

namespace corvenna {

TNetJob::TNetJob(QObject* parent) : QObject(parent), Copy_(new TSlicedCopy(this)) {}

TNetJob::~TNetJob()
{
    // The busy pointer is restored first; then every run is told to stop and each thread is
    // joined, so no worker outlives the job.
    SetBusy(false);
    Copy_->Cancel();
    for (const auto& r : Runs_)
        r->Cancel = true;
    for (const auto& r : Runs_)
        if (r->Worker.joinable())
            r->Worker.join();
}

void TNetJob::Cancel()
{
    Copy_->Cancel();
    if (Current_)
        Current_->Cancel = true;
    Current_.reset();
    Objects_.clear();
    SetBusy(false);
    // A cancelled run still working stays in Runs_; Reap joins only runs that have set Done.
    Reap();
}

void TNetJob::SetBusy(bool on)
{
    if (on == Busy_)
        return;
    Busy_ = on;
    if (on)
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

void TNetJob::Reap()
{
    std::erase_if(Runs_, [](const std::shared_ptr<TRun>& r) {
        if (!r->Done)
            return false;
        if (r->Worker.joinable())
            r->Worker.join();
        return true;
    });
}

void TNetJob::Start(ObjektList& objects, const TBoardSettings& board, int picked)
{
    // Any earlier search is dropped before the new one is set up.
    Cancel();
    Current_ = std::make_shared<TRun>();
    Objects_.reserve(objects.size());
    for (const ObjektPtr& o : objects)
        Objects_.push_back(o.get());
    SetBusy(true);
    Copy_->Start(objects, [this, board, picked](ObjektList copy) { Search(std::move(copy), board, picked); });
}

void TNetJob::Search(ObjektList copy, const TBoardSettings& board, int picked)
{
    const std::shared_ptr<TRun> run = Current_;
    // Current_ is empty when the search was cancelled while the board was being copied.
    if (!run)
        return;
    Runs_.push_back(run);
    QPointer<TNetJob> self(this);
    auto list = std::make_shared<ObjektList>(std::move(copy));
    run->Worker = std::thread([self, run, list, board, picked] {
        std::vector<int> marked;
        // The indexes of objects left selected in the copy are collected only when the test
        // returns more than zero.
        if (TesteVerbindung(*list, board, picked, [&run] { return run->Cancel.load(); }) > 0)
            for (size_t i = 0; i < list->size(); ++i)
                if ((*list)[i]->Selected)
                    marked.push_back(int(i));
        // The copy goes with this thread: freeing it is no work for the window.
        list->clear();
        // The job joins its workers before it goes, so it is there for this
        // call; the call itself finds it gone when it was deleted meanwhile.
        QMetaObject::invokeMethod(
            self.data(),
            [self, run, marked = std::move(marked)] {
                if (self)
                    self->Deliver(run, marked);
            },
            Qt::QueuedConnection);
        // Done is set after the result is posted, so Reap joins a thread only when it has nothing
        // left to do.
        run->Done = true;
    });
}

void TNetJob::Deliver(const std::shared_ptr<TRun>& run, const std::vector<int>& marked)
{
    Reap();
    // A result from a replaced or cancelled run is dropped.
    if (run != Current_ || run->Cancel)
        return;
    Current_.reset();
    SetBusy(false);
    const std::vector<const TObjekt*> started = std::move(Objects_);
    Objects_.clear();
    // An edit the search did not hear of leaves other objects: no marks then.
    const ObjektList* now = Board ? Board() : nullptr;
    if (!now || now->size() != started.size())
        return;
    // The board must hold the very same objects in the same places; one object deleted already
    // makes the sizes differ.
    for (size_t i = 0; i < started.size(); ++i)
        if ((*now)[i].get() != started[i])
            return;
    if (Finished)
        Finished(marked);
}

} // namespace corvenna
