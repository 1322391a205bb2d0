// The data store under the big loft (support/loft.h).

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/loft.h"
#include "support/program.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using bench::kPigeons;
using bench::ring;

// One connection to the big loft for the whole run.
db::Database& loftDb()
{
    static const std::shared_ptr<db::Database> db = db::Database::open(bench::bigLoft().palomar());
    return *db;
}

void openAllPigeons(benchmark::State& state)
{
    auto& db = loftDb();
    for (auto _ : state) {
        auto rs = db.openRecordset(QStringLiteral("select * from Palomas order by paño"));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(openAllPigeons)->Unit(benchmark::kMillisecond);

// A listing's walk: every pigeon, a few fields each.
void walkAllPigeons(benchmark::State& state)
{
    auto& db = loftDb();
    for (auto _ : state) {
        auto rs = db.openRecordset(QStringLiteral("select * from Palomas order by panilla"));
        for (; !rs.eof(); rs.moveNext()) {
            benchmark::DoNotOptimize(rs.field(0));
            benchmark::DoNotOptimize(rs.field(QStringLiteral("psexo")));
            benchmark::DoNotOptimize(rs.field(QStringLiteral("pfechanac")));
        }
    }
}
BENCHMARK(walkAllPigeons)->Unit(benchmark::kMillisecond);

// SQLite's own read of what the walk reads, for the walk's ratio.
void walkRawRead(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::rawRead(
            bench::bigLoft().palomar(), QStringLiteral("select panilla, psexo, pfechanac from Palomas order by panilla")));
}
BENCHMARK(walkRawRead)->Unit(benchmark::kMillisecond);

void findFirstByRing(benchmark::State& state)
{
    auto rs = loftDb().openRecordset(QStringLiteral("select * from Palomas order by paño"));
    int i = 0;
    for (auto _ : state) {
        const bool found = rs.findFirst(QStringLiteral("panilla"), QStringLiteral("="), ring(i));
        benchmark::DoNotOptimize(found);
        i = (i + 7919) % kPigeons;
    }
}
BENCHMARK(findFirstByRing)->Unit(benchmark::kMicrosecond);

void resultsOfOnePigeon(benchmark::State& state)
{
    auto& db = loftDb();
    int i = 0;
    long long fields = 0;
    for (auto _ : state) {
        auto rs = db.openRecordset(QStringLiteral("select * from coldeta where anilla = ?"), {ring(i)});
        for (; !rs.eof(); rs.moveNext())
            for (int f = 0; f < rs.fieldCount(); ++f)
                benchmark::DoNotOptimize(rs.field(f));
        fields += rs.recordCount() * rs.fieldCount();
        i = (i + 7919) % kPigeons;
    }
    state.counters["fields"] = benchmark::Counter(double(fields), benchmark::Counter::kAvgIterations);
}
BENCHMARK(resultsOfOnePigeon)->Unit(benchmark::kMicrosecond);

// Opening the file again: connection set-up plus the rebuild of every NOCASE index.
void openExistingFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copia.mdb"));
    loftDb().backupTo(copy);
    for (auto _ : state) {
        auto db = db::Database::open(copy);
        benchmark::DoNotOptimize(db.get());
    }
}
BENCHMARK(openExistingFile)->Unit(benchmark::kMillisecond);

// A save as a window makes one: a row changed in a transaction of its own and committed, the
// close record brought up to date after the commit. On a copy of the loft.
void saveOneRow(benchmark::State& state)
{
    QTemporaryDir dir;
    bench::bigLoft().copyTo(dir.path());
    const auto db = db::Database::open(dir.filePath(QStringLiteral("Datos/Palomar.mdb")));
    int i = 0;
    for (auto _ : state) {
        db::Transaction unit(*db);
        db->exec(QStringLiteral("update Palomas set pobserv = ? where panilla = ?"),
                 {QStringLiteral("Revisada %1").arg(i), ring(i % kPigeons)});
        unit.commit();
        i += 7919;
    }
}
BENCHMARK(saveOneRow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace

BENCHMARK_MAIN();
