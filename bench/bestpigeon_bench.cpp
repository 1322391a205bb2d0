// The best-pigeon listing of one year on the big loft (support/loft.h), opened as after a
// normal start: SQLite's raw read of the results the listing is made of, the listing's rule,
// and the window's "Empezar", each apart and the window paired with the raw read.

#include "common/variables.h"
#include "platform/db/database.h"
#include "platform/ui/listview.h"
#include "results/LMejorP.h"
#include "results/bestpigeon.h"
#include "support/loft.h"
#include "support/program.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <benchmark/benchmark.h>

namespace {

const QString kYear = QStringLiteral("2020");

db::Database& loftDb()
{
    if (!common::vars().dbPalomar)
        bench::openProgram(bench::bigLoft().folder());
    return *common::vars().dbPalomar;
}

// The year's result rows of the loft's pigeons with their race's distance, read by SQLite alone.
int readYear()
{
    return bench::rawRead(bench::bigLoft().palomar(),
                          QStringLiteral("select p.panilla, p.pestado, c.desig2, s.distancia from concurso k"
                                         " join Psuelta s on s.suelta = k.suelta join coldeta c on c.codigo = k.codigo"
                                         " join Palomas p on p.panilla = c.anilla where substr(k.fsuelta, 1, 4) = ?"),
                          {kYear});
}

void rawYearRead(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readYear());
}
BENCHMARK(rawYearRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void ruleOfAYear(benchmark::State& state)
{
    auto& db = loftDb();
    for (auto _ : state) {
        auto rows = results::mejorPaloma(db, results::Category::Absoluta, kYear);
        results::sortByClassifications(rows);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(ruleOfAYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The window with "Absoluta" and the year chosen, as the user leaves it before "Empezar".
LMejorP* openWindow()
{
    loftDb();
    auto* w = new LMejorP;
    w->load();
    w->Option5->setChecked(true);
    w->Combo1->setEditText(kYear);
    return w;
}

void windowOfAYear(benchmark::State& state)
{
    LMejorP* w = openWindow();
    for (auto _ : state) {
        w->Command5->click();
        benchmark::DoNotOptimize(w->ListView1->count());
    }
    state.counters["rows"] = w->ListView1->count();
    delete w;
}
BENCHMARK(windowOfAYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Paired with the raw read, each "Empezar" the first after the program opened the loft: the
// raw read opens its own connection every time, and so does the program here.
void windowOfAYearPaired(benchmark::State& state)
{
    LMejorP* w = openWindow();
    int rows = 0;
    bench::paired(
        state, [] { benchmark::DoNotOptimize(readYear()); }, [&w] { w->Command5->click(); },
        [&w, &rows] {
            rows = w->ListView1->count();
            delete w;
            bench::closeProgram();
            w = openWindow();
        });
    state.counters["rows"] = rows;
    delete w;
}
BENCHMARK(windowOfAYearPaired)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseManualTime();

}  // namespace

BENCH_QT_MAIN()
