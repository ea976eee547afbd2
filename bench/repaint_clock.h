#pragma once
// How live the board view stays while the window works: a timer asks the
// view to repaint every few milliseconds, as pointer moves and scrolling do,
// and the time of every paint is noted. The figure that matters is the
// longest time between two paints.

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace corvenna::bench {

class TRepaintClock : public QObject {
public:
    explicit TRepaintClock(QWidget* viewport, int intervalMs = 10) : Viewport_(viewport)
    {
        Ticker_.setInterval(intervalMs);
        QObject::connect(&Ticker_, &QTimer::timeout, viewport, [viewport] { viewport->update(); });
        viewport->installEventFilter(this);
        Clock_.start();
        Ticker_.start();
    }
    ~TRepaintClock() override
    {
        Ticker_.stop();
        Viewport_->removeEventFilter(this);
    }
    void Stop() { Ticker_.stop(); }

    // Nanoseconds since the clock was made.
    qint64 Now() const { return Clock_.nsecsElapsed(); }
    // When the view painted, in Now()'s time.
    std::vector<qint64> Paints;

    // The longest gap, in milliseconds, between from, the paints after it and
    // before to, and to. With CORVENNA_BENCH_TRACE set the paint times are
    // printed.
    double LongestGapMs(qint64 from, qint64 to) const
    {
        std::vector<qint64> marks{from};
        for (qint64 t : Paints)
            if (t > from && t < to)
                marks.push_back(t);
        marks.push_back(to);
        double gap = 0;
        for (size_t i = 1; i < marks.size(); ++i)
            gap = std::max(gap, double(marks[i] - marks[i - 1]) / 1e6);
        if (qEnvironmentVariableIsSet("CORVENNA_BENCH_TRACE")) {
            fprintf(stderr, "paints (ms):");
            for (qint64 m : marks)
                fprintf(stderr, " %.1f", double(m) / 1e6);
            fprintf(stderr, "\n");
        }
        return gap;
    }
    // The paints between from and to.
    size_t PaintsBetween(qint64 from, qint64 to) const
    {
        return size_t(std::count_if(Paints.begin(), Paints.end(), [&](qint64 t) { return t > from && t < to; }));
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            Paints.push_back(Clock_.nsecsElapsed());
        return false;
    }

private:
    QWidget* Viewport_;
    QElapsedTimer Clock_;
    QTimer Ticker_;
};

} // namespace corvenna::bench
