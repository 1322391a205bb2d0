#pragma once
// What a window benchmark needs around the loft: a headless application, the program's shared
// state pointed at a loft's folder as start-up leaves it, and SQLite's own read of a query
// (the yardstick every window is measured against).

#include <QJsonObject>
#include <QString>
#include <benchmark/benchmark.h>
#include <chrono>
#include <QStringList>
#include <vector>

namespace bench {

class Loft;

// Points vars() and the program folder at the loft's folder and opens its databases, as
// start-up does after a normal end (throws when the loft would need its indexes rebuilt).
// closeProgram() lets them go (the files are closed as the program closes them).
void openProgram(const QString& folder);
void closeProgram();

// Reads every row of the query with SQLite alone, each column into a QString, and returns the
// rows read. Values are bound as texts.
int rawRead(const QString& databasePath, const QString& sql, const QStringList& params = {});

// Lets posted work and paints run.
void settle();

// Runs the benchmark of that name once in a child process of this program, with the variable
// set in its environment (a first run after a start wants a process that has done nothing
// else), and returns what the child reported of its one run (its counters, "real_time" in the
// benchmark's unit); empty when it reported none.
QJsonObject runInChild(const QString& benchmark, const char* variable, const QString& value);

// The process's peak resident memory so far, in megabytes.
double peakMemoryMb();

// Runs body once per iteration of the benchmark and returns its mean time in seconds, for
// comparing a window with the raw read of its rows.
template <class F>
double timed(benchmark::State& state, F body)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return state.iterations() ? total / double(state.iterations()) : 0;
}

// The "ratio" counter: a window's time over its raw read's.
inline void ratio(benchmark::State& state, double own, double raw)
{
    if (raw > 0)
        state.counters["ratio"] = own / raw;
}

// The raw read and the window's own work timed one right after the other in every iteration,
// so that both meet the machine in the same state (on a shared machine the two measured apart
// can differ by half). The benchmark's time is the window's (register it with UseManualTime());
// counters give the raw read's mean in ms and the ratio. after() runs untimed (closing).
template <class Raw, class Own, class After>
void paired(benchmark::State& state, Raw raw, Own own, After after)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    double rawTotal = 0;
    double ownTotal = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        raw();
        const auto middle = Clock::now();
        own();
        const auto end = Clock::now();
        after();
        rawTotal += seconds(middle - start);
        ownTotal += seconds(end - middle);
        state.SetIterationTime(seconds(end - middle));
    }
    if (state.iterations())
        state.counters["raw ms"] = rawTotal / double(state.iterations()) * 1000;
    ratio(state, ownTotal, rawTotal);
}

}  // namespace bench

// A benchmark program's main with a headless QApplication.
#define BENCH_QT_MAIN()                                                     \
    int main(int argc, char** argv)                                         \
    {                                                                       \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                 \
            qputenv("QT_QPA_PLATFORM", "offscreen");                        \
        QApplication app(argc, argv);                                       \
        ::benchmark::Initialize(&argc, argv);                               \
        ::benchmark::RunSpecifiedBenchmarks();                              \
        ::benchmark::Shutdown();                                            \
        return 0;                                                           \
    }
