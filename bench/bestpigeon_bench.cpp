// The best-pigeon listing of one year on the big loft (support/loft.h): SQLite's raw read of
// the results the listing is made of, the listing's rule, and the window's "Empezar".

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
    static const std::shared_ptr<db::Database> db = db::Database::open(bench::bigLoft().palomar());
    return *db;
}

// The year's result rows with their race's distance and their pigeon, walked once.
void rawYearRead(benchmark::State& state)
{
    auto& db = loftDb();
    for (auto _ : state) {
        const auto rows = db.rows(
            QStringLiteral("select p.panilla, p.pestado, c.desig2, s.distancia from concurso k"
                           " join Psuelta s on s.suelta = k.suelta join coldeta c on c.codigo = k.codigo"
                           " join Palomas p on p.panilla = c.anilla where substr(k.fsuelta, 1, 4) = ?"),
            {kYear});
        benchmark::DoNotOptimize(rows.size());
    }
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

void windowOfAYear(benchmark::State& state)
{
    common::vars().dbPalomar = db::Database::open(bench::bigLoft().palomar());
    auto* w = new LMejorP;
    w->load();
    w->Option5->setChecked(true);
    w->Combo1->setEditText(kYear);
    for (auto _ : state) {
        w->Command5->click();
        benchmark::DoNotOptimize(w->ListView1->count());
    }
    state.counters["rows"] = w->ListView1->count();
    delete w;
}
BENCHMARK(windowOfAYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCH_QT_MAIN()
