/*
 * Enforces --timeout. Parse reads the seconds, Start fixes a steady-clock deadline and launches a
 * watchdog thread, the work polls Expired or Poll, and Stop wakes and joins the watchdog. If Stop
 * has not come by the deadline plus two seconds, the watchdog prints the report and ends the
 * process with ExitError, without running destructors.
 */
#include "cli/time_limit.h"

#include "cli/command.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace corvenna::cli {

namespace {

// Time the work gets after the deadline to stop at its next poll.
constexpr auto kGrace = std::chrono::seconds(2);

} // namespace

TTimeLimit::~TTimeLimit() { Stop(); }

bool TTimeLimit::Parse(const TParsedArgs& args)
{
    return NumberOption(args, "--timeout", TimeoutRange, "a number of seconds", seconds_);
}

void TTimeLimit::Start()
{
    // seconds_ stays 0 when --timeout is absent, and then no watchdog thread is started.
    if (seconds_ <= 0)
        return;
    deadline_ = std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds_));
    watchdog_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        // The predicate covers a Stop that arrives before the wait begins, and spurious wakeups;
        // true means the work stopped in time.
        if (wake_.wait_until(lock, deadline_ + kGrace, [this] { return stopped_; }))
            return;
        Report();
        std::fflush(stdout);
        std::_Exit(ExitError);
    });
}

bool TTimeLimit::Expired() const
{
    return seconds_ > 0 && std::chrono::steady_clock::now() >= deadline_;
}

void TTimeLimit::Stop()
{
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    wake_.notify_all();
    if (watchdog_.joinable())
        watchdog_.join();
}

void TTimeLimit::Report() const
{
    std::ostringstream s;
    s << command_ << " gave up after " << seconds_ << " s (--timeout)";
    PrintError(s.str());
}

} // namespace corvenna::cli
