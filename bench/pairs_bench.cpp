// The breeding windows on the big loft, opened as after a normal start: the pair register's
// opening (2,000 pairs) and the best-breeder ranking's (its ranking of 20,000 pigeons), each
// beside SQLite's raw read of the rows it is made of; the ranking also as first opened after a
// start and opened again.

#include "common/variables.h"
#include "pairs/Lmmacho.h"
#include "pairs/Parejas.h"
#include "pairs/pairs.h"
#include "pairs/ranking.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/windows.h"
#include "support/loft.h"
#include "support/program.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// A copy of the big loft (the ranking writes its work table), opened as start-up opens it.
QTemporaryDir& copy()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        bench::bigLoft().copyTo(dir.path());
        return true;
    }();
    Q_UNUSED(made);
    return dir;
}

QString palomar()
{
    return copy().filePath(QStringLiteral("Datos/Palomar.mdb"));
}

db::Database& loft()
{
    if (!common::vars().dbPalomar)
        bench::openProgram(copy().path());
    return *common::vars().dbPalomar;
}

template <class W>
void openAndClose()
{
    W* w = new W(nullptr);
    w->load();
    benchmark::DoNotOptimize(w);
    w->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What the pair list shows, read straight from the store.
void rawPairList(benchmark::State& state)
{
    db::Database& d = loft();
    for (auto _ : state) {
        db::Recordset rs = d.openRecordset(QStringLiteral("select * from Parejas order by val(numero)"));
        for (; !rs.eof(); rs.moveNext())
            for (const char* f : {"numero", "inicialp", "anillap", "inicialm", "anillam"})
                benchmark::DoNotOptimize(rs.field(QString::fromLatin1(f)));
    }
}
BENCHMARK(rawPairList)->Unit(benchmark::kMillisecond);

void openPairRegister(benchmark::State& state)
{
    loft();
    for (auto _ : state)
        openAndClose<Parejas>();
}
BENCHMARK(openPairRegister)->Unit(benchmark::kMillisecond);

// The rows the ranking is made of: every pigeon with its father, type, state, colour and strain.
int readRegister()
{
    return bench::rawRead(palomar(),
                          QStringLiteral("select panilla, ppadre, ptipo, pestado, pcolor, pestirpe from Palomas"));
}

// The rows the ranking shows, as the work table holds them once the ranking is made.
int readRanking()
{
    return bench::rawRead(palomar(), QStringLiteral("select * from informe order by ciento desc, criada desc"));
}

void rawRegisterRead(benchmark::State& state)
{
    loft();
    for (auto _ : state)
        benchmark::DoNotOptimize(readRegister());
}
BENCHMARK(rawRegisterRead)->Unit(benchmark::kMillisecond);

void rawRankingRead(benchmark::State& state)
{
    pairs::calcinforme(loft(), pairs::BreederMode::Fathers);
    for (auto _ : state)
        benchmark::DoNotOptimize(readRanking());
}
BENCHMARK(rawRankingRead)->Unit(benchmark::kMillisecond);

// The ranking pass as the window opens it: the register read and counted, nothing written.
void rankingPass(benchmark::State& state)
{
    db::Database& d = loft();
    for (auto _ : state)
        benchmark::DoNotOptimize(pairs::rankParents(d, pairs::BreederMode::Fathers));
}
BENCHMARK(rankingPass)->Unit(benchmark::kMillisecond);

void openRanking(benchmark::State& state)
{
    loft();
    common::vars().wform = QStringLiteral("Mejor Macho");
    for (auto _ : state)
        openAndClose<Lmmacho>();
}
BENCHMARK(openRanking)->Unit(benchmark::kMillisecond);

// The program's connection opened again on a loft's folder, as after a normal start (its close
// record: no index rebuilt, SQLite's cache empty), in the listings' mode.
void reopen(const QString& folder = copy().path())
{
    bench::closeProgram();
    bench::openProgram(folder);
    common::vars().wform = QStringLiteral("Mejor Macho");
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The ranking opened from the listings up to the window shown and drawn; returns the seconds
// taken and leaves it open.
double openShown(Lmmacho*& w)
{
    const auto start = std::chrono::steady_clock::now();
    w = ui::load<Lmmacho>();
    w->show();
    bench::settle();
    return seconds(std::chrono::steady_clock::now() - start);
}

// Closed as the user closes it; returns the seconds taken.
double closeShown(Lmmacho* w)
{
    const auto start = std::chrono::steady_clock::now();
    w->unload();
    bench::settle();
    return seconds(std::chrono::steady_clock::now() - start);
}

// The same window on a loft without pigeons, first opened after a start: what the window itself
// costs, beyond the rows it ranks.
double emptyWindow()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        bench::emptyLoft().copyTo(dir.path());
        return true;
    }();
    Q_UNUSED(made);
    reopen(dir.path());
    Lmmacho* w = nullptr;
    const double open = openShown(w);
    closeShown(w);
    return open;
}

double minimum(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

// The ranking's first opening after a start (cold: a fresh connection with the loft's close
// record) and its second (warm: the same connection, the window opened again), each up to the
// window shown and drawn, beside SQLite's raw read of the register it is made of on a fresh
// connection ("raw ms") and the same window first opened on an empty loft ("empty ms"). The
// goal counters are (open - empty) / raw, to stay within 2. With argument 1 informe holds the
// other mode's ranking when the program starts, so the ranking written differs from the stored
// one; "close ms" is the first window's closing. One opening per repetition: the aggregates give
// the min and the median.
void rankingOpens(benchmark::State& state)
{
    const bool otherMode = state.range(0) != 0;
    loft();  // the loft built and copied before anything is timed
    for (auto _ : state) {
        const double empty = emptyWindow();
        if (otherMode) {
            reopen();
            pairs::calcinforme(loft(), pairs::BreederMode::Mothers);
        }
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(readRegister());
        const double raw = seconds(std::chrono::steady_clock::now() - start);

        reopen();
        Lmmacho* w = nullptr;
        const double first = openShown(w);
        const double close = closeShown(w);
        const double second = openShown(w);
        closeShown(w);

        state.SetIterationTime(first);
        state.counters["raw ms"] = raw * 1000;
        state.counters["empty ms"] = empty * 1000;
        state.counters["close ms"] = close * 1000;
        state.counters["second ms"] = second * 1000;
        state.counters["first goal"] = (first - empty) / raw;
        state.counters["second goal"] = (second - empty) / raw;
    }
}
BENCHMARK(rankingOpens)
    ->ArgName("otherMode")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ComputeStatistics("min", minimum)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCH_QT_MAIN()
