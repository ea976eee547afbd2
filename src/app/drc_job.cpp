/*
 * Runs one design rule check on a std::thread over a shared copy of the objects, so the starting
 * thread keeps working meanwhile. Start records the options and the first enabled rule, then the
 * thread calls RunDRC with a progress callback that stores the current rule and percentage in
 * atomics and returns false once Cancel_ is set. When RunDRC returns, a queued call on the job's
 * thread joins the worker, clears Running_ and hands the result to Finished. OverallPercent finds
 * the reported rule in the list EnabledRules builds from the same options.
 */
#include "app/drc_job.h"

#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace corvenna {

// The order of the pushes is the order OverallPercent counts finished rules by; HoleSizes is
// pushed once however many of its three switches are on, and SolderMask once for its two.
std::vector<TDRCRule> EnabledRules(const TDRCOptions& o)
{
    using R = TDRCRule;
    std::vector<R> rules;
    if (o.Bohrungen)
        rules.push_back(R::HoleDistance);
    if (o.BohrMin || o.BohrMax || o.RingMin)
        rules.push_back(R::HoleSizes);
    if (o.TrackMin)
        rules.push_back(R::TrackWidth);
    if (o.BestMin)
        rules.push_back(R::SilkWidth);
    if (o.Kupfer)
        rules.push_back(R::Clearance);
    if (o.SilkOnPad)
        rules.push_back(R::SilkOnPad);
    if (o.HoleOnSMD)
        rules.push_back(R::HoleInSmd);
    if (o.PadOhneLS || o.LSFremd)
        rules.push_back(R::SolderMask);
    return rules;
}

TDRCJob::TDRCJob(QObject* parent) : QObject(parent) {}

TDRCJob::~TDRCJob()
{
    // Setting the cancel flag first makes the progress callback return false, so Join waits for
    // RunDRC to stop rather than for a full run.
    Cancel_ = true;
    Join();
}

void TDRCJob::Join()
{
    if (Thread_.joinable())
        Thread_.join();
}

int TDRCJob::OverallPercent() const
{
    const std::vector<TDRCRule> rules = EnabledRules(Options_);
    if (rules.empty())
        return 0;
    // A rule missing from the list gives done equal to the rule count, and the result clamps to
    // 100. With three rules, the second at 50 %: (1*100+50)/3 = 50.
    const auto at = std::find(rules.begin(), rules.end(), Rule());
    const int done = int(at - rules.begin());
    return std::clamp((done * 100 + Percent_) / int(rules.size()), 0, 100);
}

bool TDRCJob::Start(ObjektList objects, const TBoardSettings& board, const TDRCOptions& options,
                    std::optional<TRect> window)
{
    if (Running_)
        return false;
    // Assigning to a std::thread that is still joinable terminates the program, so any earlier
    // worker is joined before Thread_ is replaced.
    Join();
    Running_ = true;
    Cancel_ = false;
    Options_ = options;
    const std::vector<TDRCRule> rules = EnabledRules(options);
    // Until the first progress call, Rule_ names the first enabled rule, so OverallPercent reads
    // 0; with no rules it returns 0 whatever Rule_ holds.
    Rule_ = int(rules.empty() ? TDRCRule::HoleDistance : rules.front());
    Percent_ = 0;
    // The objects move into a shared_ptr, so the thread lambda captures only the pointer.
    auto list = std::make_shared<ObjektList>(std::move(objects));
    // The QPointer becomes null when the job is deleted, which the queued call checks before it
    // touches the job.
    QPointer<TDRCJob> self(this);
    Thread_ = std::thread([this, self, list, board, options, window] {
        // Runs on the worker thread and writes only atomics.
        const TDRCProgress progress = [this](TDRCRule rule, int percent) {
            Rule_ = int(rule);
            Percent_ = percent;
            return !Cancel_.load();
        };
        auto result = std::make_shared<TDRCResult>(RunDRC(*list, board, options, window, progress));
        // The copy goes with this thread: freeing 50 000 objects is no work
        // for the window's thread.
        list->clear();
        // The job outlives its thread (the destructor joins), so the queued
        // call finds it unless it was deleted in the meantime.
        QMetaObject::invokeMethod(
            this,
            [self, result] {
                if (!self)
                    return;
                // The worker posted this call just before leaving its lambda; joining here lets
                // the next Start assign Thread_.
                self->Join();
                // Running_ drops only after the join, so while Start refuses a run the old thread
                // may still exist, and afterwards it has ended.
                self->Running_ = false;
                if (self->Finished)
                    self->Finished(std::move(*result));
            },
            Qt::QueuedConnection);
    });
    return true;
}

} // namespace corvenna
