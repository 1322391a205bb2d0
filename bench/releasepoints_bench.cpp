// The release-point windows on the big loft: the points window opened (list filled, first
// point shown), the listing window opened (by distance) and refilled by name, each beside
// SQLite's own read of the rows it shows, in the same run (compare the two rows of each pair).

#include "common/variables.h"
#include "platform/ui/form.h"
#include "platform/ui/listview.h"
#include "releasepoints/Lpsuelta.h"
#include "releasepoints/Psueltas.h"
#include "support/loft.h"
#include "support/program.h"

#include <QApplication>
#include <QRadioButton>
#include <benchmark/benchmark.h>

namespace {

void useBigLoft()
{
    if (!common::vars().dbPalomar)
        bench::openProgram(bench::bigLoft().folder());
}

const QString kColumns = QStringLiteral("select suelta, provincia, distancia, coordy, coordx, huso, modalidad from psuelta");

void raw(benchmark::State& state, const QString& sql)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::rawRead(bench::bigLoft().palomar(), sql));
}

// A window opened (list filled) and closed, as the main window opens it.
template <class T>
void openWindow(benchmark::State& state)
{
    useBigLoft();
    for (auto _ : state) {
        auto* w = ui::load<T>();
        w->show();
        bench::settle();
        benchmark::DoNotOptimize(w->ListView1->count());
        state.PauseTiming();
        w->unload();
        bench::settle();
        state.ResumeTiming();
    }
}

void pointsRawRead(benchmark::State& state)
{
    raw(state, QStringLiteral("select rowid, suelta, provincia, coordx, coordy, huso, modalidad from psuelta order by suelta"));
}
BENCHMARK(pointsRawRead)->Unit(benchmark::kMicrosecond)->MinTime(2);

// The points window: list filled, the first point in the boxes.
BENCHMARK(openWindow<Psueltas>)->Name("pointsOpen")->Unit(benchmark::kMicrosecond)->MinTime(2);

// The listing opens by distance.
void byDistanceRawRead(benchmark::State& state)
{
    raw(state, kColumns + QStringLiteral(" where distancia <> 0 order by distancia"));
}
BENCHMARK(byDistanceRawRead)->Unit(benchmark::kMicrosecond)->MinTime(2);

BENCHMARK(openWindow<Lpsuelta>)->Name("listingOpen")->Unit(benchmark::kMicrosecond)->MinTime(2);

void byNameRawRead(benchmark::State& state)
{
    raw(state, kColumns + QStringLiteral(" order by suelta"));
}
BENCHMARK(byNameRawRead)->Unit(benchmark::kMicrosecond)->MinTime(2);

// The open listing refilled by name ("Suelta").
void listingByName(benchmark::State& state)
{
    useBigLoft();
    auto* w = ui::load<Lpsuelta>();
    w->show();
    bench::settle();
    w->Option1->setChecked(true);
    for (auto _ : state) {
        w->listsu();
        benchmark::DoNotOptimize(w->ListView1->count());
    }
    state.counters["rows"] = w->ListView1->count();
    w->unload();
    bench::settle();
}
BENCHMARK(listingByName)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace

BENCH_QT_MAIN()
