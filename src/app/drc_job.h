#pragma once
// One design rule check running beside the user interface: the check works
// on its own copy of the objects, so the window keeps painting and the board
// is never touched by it; progress is read by polling, the result comes back
// on the thread that started the job.

#include "check/drc.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <thread>

namespace corvenna {

class TDRCJob : public QObject {
    Q_OBJECT
public:
    explicit TDRCJob(QObject* parent = nullptr);
    // Stops a run still under way and waits for it.
    ~TDRCJob() override;

    // Called on the starting thread with the entries found (all of them, or
    // those found before a cancel).
    std::function<void(TDRCResult)> Finished;

    // Starts a run over objects (taken over by the job). False while a run is under way.
    bool Start(ObjektList objects, const TBoardSettings& board, const TDRCOptions& options,
               std::optional<TRect> window);
    void Cancel() { Cancel_ = true; }
    bool Running() const { return Running_; }
    bool Cancelling() const { return Cancel_; }

    // Progress of the run: the rule under way and its percentage.
    TDRCRule Rule() const { return TDRCRule(Rule_.load()); }
    int Percent() const { return Percent_; }
    // The rules a run checks, in order, and how far the whole run is (0..100).
    int OverallPercent() const;

private:
    void Join();

    std::thread Thread_;
    bool Running_ = false;
    std::atomic<bool> Cancel_{false};
    std::atomic<int> Rule_{0};
    std::atomic<int> Percent_{0};
    TDRCOptions Options_;
};

// The rules the options switch on, in the order a run checks them.
std::vector<TDRCRule> EnabledRules(const TDRCOptions& o);

} // namespace corvenna
