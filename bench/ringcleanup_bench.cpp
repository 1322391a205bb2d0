// The two ring clean-ups on a copy of the big loft, each beside SQLite's own read of the rows
// it walks. Every run starts from a fresh copy whose rings all need cleaning (every ring of the
// register, the results and the pairs with a leading zero; one result in ten with a "*"), the
// most a clean-up ever has to write. The zero clean-up reports min and median of five runs, cold
// and warm; the others want --benchmark_repetitions=5 for them.

#include "common/variables.h"
#include "exchange/Qcero.h"
#include "exchange/ringcleanup.h"
#include "platform/db/database.h"
#include "platform/ui/bars.h"
#include "support/loft.h"
#include "platform/ui/form.h"
#include "support/program.h"

#include <QApplication>
#include <QJsonObject>
#include <QProgressBar>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <unistd.h>

namespace {

// A zero put after the "-" of every ring of a field.
QString withZero(const QString& field)
{
    return QStringLiteral("%1 = case when %1 like '__-%' then substr(%1, 1, 3) || '0' || substr(%1, 4) else %1 end")
        .arg(field);
}

// A fresh copy of the loft, opened as start-up opens it and made ready for one clean-up. Warm:
// the clean-up runs on the connection that has just written every ring. Cold: the copy is
// closed and opened again as after a normal start (its close record written, so no rebuild),
// nothing of it read before the clean-up.
std::unique_ptr<QTemporaryDir> freshCopy(bool zeros, bool cold = false)
{
    auto dir = std::make_unique<QTemporaryDir>();
    bench::bigLoft().copyTo(dir->path());
    bench::openProgram(dir->path());
    db::Database& d = *common::vars().dbPalomar;
    if (zeros) {
        d.exec(QStringLiteral("update Palomas set ") + withZero("panilla") + ", " + withZero("ppadre") + ", "
               + withZero("pmadre"));
        d.exec(QStringLiteral("update coldeta set ") + withZero("anilla"));
        d.exec(QStringLiteral("update Parejas set ") + withZero("anillap") + ", " + withZero("anillam"));
    } else {
        d.exec(QStringLiteral("update coldeta set anilla = '*' || anilla where rowid % 10 = 0"));
    }
    if (cold) {
        bench::closeProgram();
        bench::openProgram(dir->path());
    }
    return dir;
}

double minimum(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

void rawZeroRead(benchmark::State& state)
{
    const QString path = bench::bigLoft().palomar();
    for (auto _ : state) {
        int rows = bench::rawRead(path, QStringLiteral("select rowid, panilla, ppadre, pmadre from Palomas"));
        rows += bench::rawRead(path, QStringLiteral("select rowid, anilla from coldeta"));
        rows += bench::rawRead(path, QStringLiteral("select rowid, anillap, anillam from Parejas"));
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(rawZeroRead)->Unit(benchmark::kMillisecond);

// The clean-up's rule alone, on a connection just opened on the loft (cold, in this process,
// whose memory is already in use: zeroWindow/cold is the first run of a program) and on the one
// that wrote the rings (warm).
void zeroCleanUp(benchmark::State& state, bool cold)
{
    for (auto _ : state) {
        auto dir = freshCopy(true, cold);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(exchange::quitaCerosAnillas(*common::vars().dbPalomar));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        bench::closeProgram();
        dir.reset();
    }
}
BENCHMARK_CAPTURE(zeroCleanUp, cold, true)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->UseManualTime()->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(zeroCleanUp, warm, false)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->UseManualTime()->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);

// The bar's paints, and the longest time it stood still.
class PaintWatch : public QObject {
public:
    int paints = 0;
    void start() { m_clock.start(); }
    // The longest time between the click, the bar's paints and now, in ms.
    double longestStill() const { return double(std::max(m_longest, m_clock.elapsed() - m_last)); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            const qint64 now = m_clock.elapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        }
        return false;
    }

private:
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// One run of the zero clean-up window on a loft made ready for it, from "Si" to the window
// asking again: its time, how often the bar was drawn meanwhile and the longest time it did
// not move.
struct WindowRun {
    double ms = 0;
    double paints = 0;
    double still = 0;
};

WindowRun runZeroWindow()
{
    auto* window = ui::load<Qcero>();
    window->show();
    bench::settle();
    PaintWatch watch;
    window->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->installEventFilter(&watch);
    watch.start();
    const auto start = std::chrono::steady_clock::now();
    window->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const WindowRun run{ms, double(watch.paints), watch.longestStill()};
    window->unload();
    bench::settle();
    return run;
}

void report(benchmark::State& state, const WindowRun& run)
{
    state.SetIterationTime(run.ms / 1000);
    state.counters["bar paints"] = run.paints;
    state.counters["still ms"] = run.still;
}

const char* const kFirstRunFolder = "TARVELIN_BENCH_ZERO_FOLDER";

// The window's first run in a program just started on the loft of that folder: in a process
// that has done nothing else, so that every page SQLite and the window use is new to it, as
// after a start. zeroWindow/cold runs it in a child process per run.
void zeroWindowFirstRun(benchmark::State& state)
{
    if (!qEnvironmentVariableIsSet(kFirstRunFolder)) {
        state.SkipWithError("run by zeroWindow/cold, in a process of its own");
        return;
    }
    for (auto _ : state) {
        bench::openProgram(qEnvironmentVariable(kFirstRunFolder));
        report(state, runZeroWindow());
        bench::closeProgram();
    }
}
BENCHMARK(zeroWindowFirstRun)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// The zero clean-up as the user runs it, cold (the first thing done after a start, in a process
// of its own on a loft left as after a normal end) and warm (on the connection that has just
// written every ring): the window shown, from "Si" to the window asking again. "bar paints" is
// how often the bar was drawn meanwhile, "still ms" the longest time it did not move. Goal:
// under 1 s cold, the bar moving throughout.
void zeroWindow(benchmark::State& state, bool cold)
{
    for (auto _ : state) {
        auto dir = freshCopy(true);
        if (!cold) {
            report(state, runZeroWindow());
            bench::closeProgram();
            continue;
        }
        bench::closeProgram();
        // The loft on the disk, as one written before the program started is: the copy's
        // writes are not left for the run to wait on.
        ::sync();
        const QJsonObject run = bench::runInChild(QStringLiteral("zeroWindowFirstRun"), kFirstRunFolder, dir->path());
        if (!run.contains(QStringLiteral("still ms"))) {
            state.SkipWithError("the child process gave no run");
            break;
        }
        report(state, {run.value(QStringLiteral("real_time")).toDouble(), run.value(QStringLiteral("bar paints")).toDouble(),
                       run.value(QStringLiteral("still ms")).toDouble()});
    }
}
BENCHMARK_CAPTURE(zeroWindow, cold, true)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->UseManualTime()->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(zeroWindow, warm, false)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->UseManualTime()->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);

void rawStarRead(benchmark::State& state)
{
    const QString path = bench::bigLoft().palomar();
    for (auto _ : state) {
        int rows = bench::rawRead(path, QStringLiteral("select panilla from Palomas"));
        rows += bench::rawRead(
            path, QStringLiteral("select rowid, codigo, anilla, pais, sexo, comprobacion from coldeta order by anilla"));
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(rawStarRead)->Unit(benchmark::kMillisecond);

// As the utilities window runs it: its progress bar told after each result row read.
void starCleanUp(benchmark::State& state)
{
    ui::ProgressBar bar;
    bar.show();
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = freshCopy(false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(exchange::quitaster(
            *common::vars().dbPalomar, [&bar](qsizetype done, qsizetype total) { bar.setProgress(done, total); }));
        state.PauseTiming();
        bench::closeProgram();
        dir.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(starCleanUp)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCH_QT_MAIN()
