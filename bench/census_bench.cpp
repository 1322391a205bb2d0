// The census window and the register book on the big loft (support/loft.h): each window's
// opening, its list filled, beside SQLite's own read of the rows it shows. The "ratio" counter
// of a window's benchmark is its time over the raw read's. Last, the federation's census
// spreadsheet filled with the whole listed census, as its button does.

#include "exchange/Censos.h"
#include "exchange/Libro.h"
#include "exchange/censussheet.h"
#include "common/variables.h"
#include "platform/sys/sys.h"
#include "platform/ui/listview.h"
#include "platform/ui/windows.h"
#include "support/loft.h"
#include "support/program.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

double g_rawCensus = 0;
double g_rawBook = 0;

void useBigLoft()
{
    static const bool done = [] {
        bench::openProgram(bench::bigLoft().folder());
        // The census opens on the current year: the loft's last.
        sys::setClock(QDateTime(QDate(2025, 10, 1), QTime(10, 0)));
        return true;
    }();
    (void)done;
}

template <class W>
void openAndClose()
{
    W* w = ui::load<W>();
    benchmark::DoNotOptimize(w);
    w->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void rawCensusList(benchmark::State& state)
{
    useBigLoft();
    g_rawCensus = bench::timed(state, [] {
        benchmark::DoNotOptimize(bench::rawRead(
            bench::bigLoft().palomar(),
            QStringLiteral("select pais, panilla, psexo, pcolor, pestirpe, \"paño\", pestado, ptipo from Palomas "
                           "where val(\"paño\") <= ? and pestado <> 'Muerta' order by \"paño\", rowid"),
            {QStringLiteral("2025")}));
    });
}
BENCHMARK(rawCensusList)->Unit(benchmark::kMillisecond)->MinTime(1);

// The census window loaded on the current year: every living pigeon listed and counted.
void openCensus(benchmark::State& state)
{
    useBigLoft();
    const double own = bench::timed(state, [] { openAndClose<Censos>(); });
    bench::ratio(state, own, g_rawCensus);
}
BENCHMARK(openCensus)->Unit(benchmark::kMillisecond)->MinTime(1);

// A filter chosen in the open window: the list rebuilt.
void refillCensus(benchmark::State& state)
{
    useBigLoft();
    Censos* w = ui::load<Censos>();
    const double own = bench::timed(state, [w] { w->cargacenso(); });
    benchmark::DoNotOptimize(w->ListView1->count());
    w->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bench::ratio(state, own, g_rawCensus);
}
BENCHMARK(refillCensus)->Unit(benchmark::kMillisecond)->MinTime(1);

void rawRegisterBook(benchmark::State& state)
{
    useBigLoft();
    g_rawBook = bench::timed(state, [] {
        benchmark::DoNotOptimize(
            bench::rawRead(bench::bigLoft().palomar(), QStringLiteral("select pais, panilla, pfechanac, pbaja from Palomas")));
    });
}
BENCHMARK(rawRegisterBook)->Unit(benchmark::kMillisecond)->MinTime(1);

// The register book loaded: the header and every pigeon of the register.
void openRegisterBook(benchmark::State& state)
{
    useBigLoft();
    const double own = bench::timed(state, [] { openAndClose<Libro>(); });
    bench::ratio(state, own, g_rawBook);
}
BENCHMARK(openRegisterBook)->Unit(benchmark::kMillisecond)->MinTime(1);

// The spreadsheet with national licences: the template filled with every listed pigeon and
// written, the bar told after each row.
void censusSheet(benchmark::State& state)
{
    useBigLoft();
    const std::vector<exchange::CensusItem> items =
        exchange::censusItems(*common::vars().dbPalomar, QStringLiteral("Todas"), QStringLiteral("Todas"),
                              QStringLiteral("2025"));
    exchange::CensusHolders holders = exchange::censusHolders(*common::vars().dbConfig);
    QTemporaryDir out;
    int told = 0;
    for (auto _ : state) {
        QString error;
        const bool written = exchange::writeCensusWorkbook(
            QStringLiteral(BENCH_TEMPLATES_DIR "/Censos.xlsx"), out.filePath(QStringLiteral("Censos.xlsx")),
            exchange::CensusLicences::National, holders, items, 2025, &error, [&told](int, int) { ++told; });
        if (!written)
            state.SkipWithError(error.toStdString().c_str());
    }
    benchmark::DoNotOptimize(told);
    state.counters["pigeons"] = double(items.size());
}
BENCHMARK(censusSheet)->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace

BENCH_QT_MAIN()
