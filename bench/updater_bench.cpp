// The installer's migration of the big loft (20,000 pigeons, 1,000 races, 200,000 results),
// turned into the earlier layout, into the shipped blank database; against SQLite's raw read
// of every old row it carries.

#include "platform/db/database.h"
#include "support/loft.h"
#include "support/old_layout.h"
#include "updater/migration.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct OldLoft {
    QTemporaryDir dir;
    std::shared_ptr<db::Database> old;

    OldLoft()
    {
        bench::bigLoft().copyTo(dir.path());
        QFile::rename(dir.filePath("Datos/Palomar.mdb"), dir.filePath("Viejo.mdb"));
        old = db::Database::open(dir.filePath("Viejo.mdb"));
        testsupport::toEarlierLayout(*old);
    }
};

OldLoft& oldLoft()
{
    static OldLoft instance;
    return instance;
}

// Every column of every old row the migration reads, one statement per table.
void BM_RawReadOfOldRows(benchmark::State& state)
{
    db::Database& old = *oldLoft().old;
    for (auto _ : state) {
        double sum = 0;
        for (const char* table : {"color", "parejas", "Palomas", "Concurso", "coldeta", "Psuelta", "config"}) {
            QStringList parts;
            for (const QString& column : old.columns(QLatin1String(table)))
                parts << QStringLiteral("length(\"%1\")").arg(column);
            sum += old.scalar(QStringLiteral("select sum(%1) from %2").arg(parts.join(u'+'), QLatin1String(table)))
                       .toNumber();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RawReadOfOldRows)->Unit(benchmark::kMillisecond)->Repetitions(3);

// The whole migration into a fresh copy of the blank database, with the window's progress rule
// (the bar moves when its percentage changes).
void BM_Migration(benchmark::State& state)
{
    int moves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = oldLoft().dir.filePath("Palomar.mdb");
        QFile::remove(path);
        QFile::copy(bench::emptyLoft().palomar(), path);
        auto target = db::Database::open(path);
        state.ResumeTiming();
        int shown = -1;
        updater::traspaso(*oldLoft().old, *target, [&](int done, int total) {
            if (const int percent = int(100LL * done / total); percent != shown) {
                shown = percent;
                ++moves;
            }
        });
    }
    state.counters["progress_moves"] = moves / double(state.iterations());
}
BENCHMARK(BM_Migration)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
