// The migration of a loft of realistic size (20,000 pigeons, 1,000 races, 200,000 results) from
// the earlier layout into a blank current-layout database, against SQLite's raw read of the
// same old rows.

#include "platform/db/database.h"
#include "support/old_layout.h"
#include "updater/migration.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct OldLoft {
    QTemporaryDir dir;
    QString blank;
    std::shared_ptr<db::Database> old;

    OldLoft()
    {
        old = testsupport::makeOldLayout(dir.filePath(QStringLiteral("Viejo.mdb")));
        testsupport::fillOldLoft(*old, 20000, 1000, 200000);
        QFile schema(QStringLiteral(SCHEMA_FILE));
        if (!schema.open(QIODevice::ReadOnly))
            qFatal("schema %s not found", SCHEMA_FILE);
        blank = dir.filePath(QStringLiteral("Palomarxx.mdb"));
        db::Database::open(blank, true)->exec(QString::fromUtf8(schema.readAll()));
    }
};

OldLoft& loft()
{
    static OldLoft instance;
    return instance;
}

// Every field of every old row the migration reads, by one statement per table.
void BM_RawReadOfOldRows(benchmark::State& state)
{
    db::Database& old = *loft().old;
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
BENCHMARK(BM_RawReadOfOldRows)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(false);

// The whole migration into a fresh blank database, with a progress callback as the window's.
void BM_Migration(benchmark::State& state)
{
    int moves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = loft().dir.filePath(QStringLiteral("Palomar.mdb"));
        QFile::remove(path);
        QFile::copy(loft().blank, path);
        auto target = db::Database::open(path);
        state.ResumeTiming();
        int shown = -1;
        updater::traspaso(*loft().old, *target, [&](int done, int total) {
            const int percent = int(100LL * done / total);
            if (percent != shown) {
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
