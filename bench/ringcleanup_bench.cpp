// The two ring clean-ups on a copy of the big loft, each beside SQLite's own read of the rows
// it walks. Every run starts from a fresh copy whose rings all need cleaning (every ring of the
// register, the results and the pairs with a leading zero; one result in ten with a "*"), the
// most a clean-up ever has to write. Run with --benchmark_repetitions=5 for min and median.

#include "common/variables.h"
#include "exchange/ringcleanup.h"
#include "platform/db/database.h"
#include "platform/ui/bars.h"
#include "support/loft.h"
#include "support/program.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A zero put after the "-" of every ring of a field.
QString withZero(const QString& field)
{
    return QStringLiteral("%1 = case when %1 like '__-%' then substr(%1, 1, 3) || '0' || substr(%1, 4) else %1 end")
        .arg(field);
}

// A fresh copy of the loft, opened as start-up opens it and made ready for one clean-up.
std::unique_ptr<QTemporaryDir> freshCopy(bool zeros)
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
    return dir;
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

void zeroCleanUp(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = freshCopy(true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(exchange::quitaCerosAnillas(*common::vars().dbPalomar));
        state.PauseTiming();
        bench::closeProgram();
        dir.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(zeroCleanUp)->Unit(benchmark::kMillisecond)->Iterations(5);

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
