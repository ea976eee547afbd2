#pragma once
// "--timeout S" of the commands that can run long (route, drc, net): the work
// polls a deadline and stops cleanly, and a watchdog ends the program shortly
// after the deadline should some step not stop by itself.

#include "cli/output_args.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace corvenna::cli {

class TTimeLimit {
public:
    explicit TTimeLimit(std::string command) : command_(std::move(command)) {}
    ~TTimeLimit();
    TTimeLimit(const TTimeLimit&) = delete;
    TTimeLimit& operator=(const TTimeLimit&) = delete;

    // Reads --timeout; false (with a message) when it is no number of TimeoutRange.
    bool Parse(const TParsedArgs& args);
    // Starts the clock and the watchdog (nothing without --timeout).
    void Start();
    // True once the deadline has passed.
    bool Expired() const;
    // A poll for cancel hooks: true once the deadline has passed.
    std::function<bool()> Poll() const
    {
        return [this] { return Expired(); };
    }
    // The work is done: the watchdog stands down (before anything is written).
    void Stop();
    // "<command> gave up after S s (--timeout)" on stderr.
    void Report() const;

private:
    std::string command_;
    double seconds_ = 0; // 0: no limit
    std::chrono::steady_clock::time_point deadline_{};
    std::thread watchdog_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
};

} // namespace corvenna::cli
