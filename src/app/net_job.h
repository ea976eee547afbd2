#pragma once
// The connection test's search beside the window's thread: on a large board
// with a ground plane one net can take a second. The board is copied in
// slices on the window's thread, the net is searched on the copy by a worker,
// and the marks come back on the window's thread, only if the board still
// holds the same objects. A new search or Cancel drops the one under way at
// once; its worker finishes on its own and frees its copy there.

#include "model/objekt.h"
#include "model/platine.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace corvenna {

class TSlicedCopy;

class TNetJob : public QObject {
    Q_OBJECT
public:
    explicit TNetJob(QObject* parent = nullptr);
    // Stops every worker and waits for them.
    ~TNetJob() override;

    // The object list the marks are for when they arrive (the current board's).
    std::function<ObjektList*()> Board;
    // Called with the indexes of the marked objects, in list order.
    std::function<void(const std::vector<int>& marked)> Finished;

    // Starts the search of the net of objects[picked].
    void Start(ObjektList& objects, const TBoardSettings& board, int picked);
    void Cancel();
    bool Running() const { return Current_ != nullptr; }

private:
    struct TRun {
        std::atomic<bool> Cancel{false};
        std::atomic<bool> Done{false};
        std::thread Worker;
    };
    void Search(ObjektList copy, const TBoardSettings& board, int picked);
    void Deliver(const std::shared_ptr<TRun>& run, const std::vector<int>& marked);
    // Joins the workers that have ended.
    void Reap();
    // The window stays usable during a search: the pointer says busy, not blocked.
    void SetBusy(bool on);
    bool Busy_ = false;

    TSlicedCopy* Copy_ = nullptr;
    std::shared_ptr<TRun> Current_;
    std::vector<std::shared_ptr<TRun>> Runs_;
    // The objects the search started from, to tell whether the board still holds them.
    std::vector<const TObjekt*> Objects_;
};

} // namespace corvenna
