// Writing and reading a layout file of a synthetic board: time, and the peak
// memory the read allocates compared with the size of the file.

#include "model/layout_file.h"
#include "synthetic_board.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

// Every allocation of the program goes through these, so the peak of live
// heap bytes over a stretch of work can be read off.
std::atomic<size_t> gLive{0};
std::atomic<size_t> gPeak{0};

void Count(void* p)
{
    const size_t now = gLive.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    size_t peak = gPeak.load();
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
    }
}

void* Allocate(size_t n)
{
    void* p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    Count(p);
    return p;
}

void Release(void* p) noexcept
{
    if (!p)
        return;
    gLive.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

// Peak of live bytes above what was live when the stretch began.
struct PeakMeter {
    size_t base = gLive.load();
    PeakMeter() { gPeak.store(base); }
    size_t Peak() const { return gPeak.load() - base; }
};

} // namespace

void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }

using namespace corvenna;

namespace {

struct Fixture {
    QTemporaryDir dir;
    QString path;
    explicit Fixture(size_t objects)
    {
        path = dir.filePath(QStringLiteral("synthetic.lay"));
        TProject p;
        bench::MakeSyntheticProject(p, {.Objects = objects});
        WriteLayout(p, path);
    }
    double FileBytes() const { return double(QFileInfo(path).size()); }
};

void BM_WriteLayout(benchmark::State& state)
{
    const size_t n = size_t(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.lay"));
    TProject p;
    bench::MakeSyntheticProject(p, {.Objects = n});
    size_t peak = 0;
    for (auto _ : state) {
        PeakMeter meter;
        const auto r = WriteLayout(p, path);
        peak = std::max(peak, meter.Peak());
        if (!r.Ok)
            state.SkipWithError("write failed");
    }
    const double file = double(QFileInfo(path).size());
    state.counters["objects"] = double(p.Objects().size());
    state.counters["file_MB"] = file / 1e6;
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.counters["peak_per_file"] = double(peak) / file;
}

void BM_ReadLayout(benchmark::State& state)
{
    const Fixture f(size_t(state.range(0)));
    size_t peak = 0;
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<TProject>();
        state.ResumeTiming();
        PeakMeter meter;
        const auto r = ReadLayout(*p, f.path);
        peak = std::max(peak, meter.Peak());
        if (!r.Ok)
            state.SkipWithError("read failed");
        objects = p->Objects().size();
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
    state.counters["file_MB"] = f.FileBytes() / 1e6;
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.counters["peak_per_file"] = double(peak) / f.FileBytes();
}

// The same two without the file system: encoding to bytes and reading from
// bytes in memory, so the figures above split into work and disk.
void BM_EncodeLayout(benchmark::State& state)
{
    TProject p;
    bench::MakeSyntheticProject(p, {.Objects = size_t(state.range(0))});
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeLayout(p).data());
}

void BM_ReadLayoutFromMemory(benchmark::State& state)
{
    TProject src;
    bench::MakeSyntheticProject(src, {.Objects = size_t(state.range(0))});
    const std::vector<uint8_t> bytes = EncodeLayout(src);
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<TProject>();
        state.ResumeTiming();
        ReadLayoutData(*p, bytes.data(), bytes.size(), QStringLiteral("memory.lay"));
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
}

// Write and read back to back, the figure the target is set for.
void BM_WriteThenRead(benchmark::State& state)
{
    const size_t n = size_t(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("both.lay"));
    TProject p;
    bench::MakeSyntheticProject(p, {.Objects = n});
    for (auto _ : state) {
        WriteLayout(p, path);
        TProject q;
        ReadLayout(q, path);
        benchmark::DoNotOptimize(q.Objects().data());
        state.PauseTiming();
        {
            TProject gone = std::move(q);
        }
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_WriteLayout)->Arg(bench::SmallBoard)->Arg(bench::MediumBoard)->Arg(bench::LargeBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLayout)->Arg(bench::SmallBoard)->Arg(bench::MediumBoard)->Arg(bench::LargeBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeLayout)->Arg(bench::LargeBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLayoutFromMemory)->Arg(bench::LargeBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteThenRead)->Arg(bench::LargeBoard)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
