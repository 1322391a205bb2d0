// The breeding windows on the big loft, opened as after a normal start: the pair register's
// opening (2,000 pairs) and the best-breeder ranking's (its ranking of 20,000 pigeons), each
// beside SQLite's raw read of the rows it is made of.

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
#include <chrono>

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

void rankingPass(benchmark::State& state)
{
    db::Database& d = loft();
    for (auto _ : state)
        pairs::calcinforme(d, pairs::BreederMode::Fathers);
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

// The program's connection opened again, as after a normal start, in the listings' mode.
void reopen()
{
    bench::closeProgram();
    loft();
    common::vars().wform = QStringLiteral("Mejor Macho");
}

// The ranking opened from the listings, each time the first window after the program opened the
// loft (the raw read opens its own connection every time too): made and listed (its load),
// paired with the raw read of the register it is made of ("raw ms"); the raw read of the rows
// it shows is in "shown ms".
void openRankingPaired(benchmark::State& state)
{
    reopen();
    Lmmacho* w = nullptr;
    double shown = 0;
    bench::paired(
        state, [] { benchmark::DoNotOptimize(readRegister()); }, [&w] { w = ui::load<Lmmacho>(); },
        [&w, &shown] {
            w->unload();
            bench::settle();
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(readRanking());
            shown += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            reopen();
        });
    if (state.iterations())
        state.counters["shown ms"] = shown / double(state.iterations()) * 1000;
}
BENCHMARK(openRankingPaired)->Unit(benchmark::kMillisecond)->MinTime(2)->UseManualTime();

// The same opening up to the window shown and drawn, with the top parent's children listed.
void openRankingShown(benchmark::State& state)
{
    reopen();
    for (auto _ : state) {
        auto* w = ui::load<Lmmacho>();
        w->show();
        bench::settle();
        state.PauseTiming();
        w->unload();
        bench::settle();
        reopen();
        state.ResumeTiming();
    }
}
BENCHMARK(openRankingShown)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCH_QT_MAIN()
