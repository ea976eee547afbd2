/*
 * Copies an object list in slices on the calling thread. Start runs the first slice at once. If
 * objects remain, a zero-interval timer calls Step again from the event loop until the list is
 * done. Copy_.size() is the resume point, so each Step goes on where the last one stopped. Step
 * then clears all state and passes the finished copy to done.
 */
#include "app/sliced_copy.h"

#include <QElapsedTimer>
#include <QTimer>

namespace corvenna {

TSlicedCopy::TSlicedCopy(QObject* parent) : QObject(parent), Timer_(new QTimer(this))
{
    // A zero interval fires as soon as the event loop has handled its pending events, so painting
    // runs between slices.
    Timer_->setInterval(0);
    connect(Timer_, &QTimer::timeout, this, [this] { Step(); });
}

void TSlicedCopy::Start(ObjektList& source, std::function<void(ObjektList)> done)
{
    Cancel();
    Source_ = &source;
    Done_ = std::move(done);
    Copy_.reserve(source.size());
    // The first slice at once: a small board is copied before anything else happens.
    Step();
    if (Running())
        Timer_->start();
}

void TSlicedCopy::Cancel()
{
    Timer_->stop();
    Source_ = nullptr;
    Done_ = nullptr;
    // Swapping with an empty list frees the memory that Start reserved, which clear() would keep.
    ObjektList().swap(Copy_);
}

void TSlicedCopy::Step()
{
    if (!Source_)
        return;
    QElapsedTimer clock;
    clock.start();
    const ObjektList& source = *Source_;
    size_t i = Copy_.size();
    while (i < source.size()) {
        ObjektPtr c = CopyObjekt(*source[i]);
        c->Selected = 0;
        c->Connections.clear();
        c->RouteStart = nullptr;
        c->RouteEnd = nullptr;
        Copy_.push_back(std::move(c));
        ++i;
        // The clock is read only when i is a multiple of 128 (128, 256, ...). A slice can
        // therefore run up to 127 copies past SliceMs.
        if ((i & 127) == 0 && clock.elapsed() >= SliceMs)
            return;
    }
    Timer_->stop();
    // State is cleared before done runs, so done may call Start again without Step then
    // overwriting the new copy's state.
    ObjektList copy = std::move(Copy_);
    Copy_ = ObjektList();
    auto done = std::move(Done_);
    Source_ = nullptr;
    Done_ = nullptr;
    if (done)
        done(std::move(copy));
}

} // namespace corvenna
