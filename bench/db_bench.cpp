// The data store under a loft of realistic size: 20,000 pigeons, 1,000 races and 200,000
// race results, made once from the shipped schema in a temporary folder.

#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPigeons = 20000;
constexpr int kRaces = 1000;
constexpr int kResults = 200000;

QString ring(int i)
{
    return QStringLiteral("%1-%2").arg(10 + i % 15).arg(i, 6, 10, QLatin1Char('0'));
}

struct Loft {
    QTemporaryDir dir;
    std::shared_ptr<db::Database> db;

    Loft()
    {
        QFile schema(QStringLiteral(SCHEMA_FILE));
        if (!schema.open(QIODevice::ReadOnly))
            qFatal("schema %s not found", SCHEMA_FILE);
        db = db::Database::open(dir.filePath(QStringLiteral("Palomar.mdb")), true);
        db->exec(QString::fromUtf8(schema.readAll()));

        db::Transaction unit(*db);
        for (int i = 0; i < kPigeons; ++i)
            db->exec(QStringLiteral("insert into Palomas (panilla, pais, psnombre, psexo, pestado, ptipo, "
                                    "pfechanac, \"paño\", ppadre, pmadre, paisp, paism) "
                                    "values (?, 'ESP', ?, ?, 'Disponible', 'Viajera', ?, ?, ?, ?, 'ESP', 'ESP')"),
                     {ring(i), QStringLiteral("Paloma %1").arg(i), i % 2 ? u"Macho" : u"Hembra",
                      QDate(2010 + i % 15, 1 + i % 12, 1 + i % 28), QString::number(2010 + i % 15),
                      ring((i * 7) % kPigeons), ring((i * 13) % kPigeons)});
        for (int i = 0; i < kRaces; ++i)
            db->exec(QStringLiteral("insert into concurso (codigo, suelta, fsuelta, distancia, tipo) "
                                    "values (?, ?, ?, ?, 'Social')"),
                     {QString::number(i), QStringLiteral("Suelta %1").arg(i % 50),
                      QDate(2010 + i % 15, 3 + i % 6, 1 + i % 28), 100000.0 + i * 37});
        for (int i = 0; i < kResults; ++i)
            db->exec(QStringLiteral("insert into coldeta (codigo, anilla, pais, socio, comprobacion, dia, "
                                    "tireal, velocidad, desig1, desig2, desig3, nota, distancia) "
                                    "values (?, ?, 'ESP', '1234', '10:11:12', '1', ?, ?, ?, '0', '0', '', ?)"),
                     {QString::number(i % kRaces), ring((i * 31) % kPigeons), 300.0 + i % 97,
                      900.0 + (i % 1000) / 4.0, i % 50, 100000.0 + i % 1000});
        unit.commit();
    }
};

Loft& loft()
{
    static Loft instance;
    return instance;
}

void openAllPigeons(benchmark::State& state)
{
    auto& db = *loft().db;
    for (auto _ : state) {
        auto rs = db.openRecordset(QStringLiteral("select * from Palomas order by paño"));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(openAllPigeons)->Unit(benchmark::kMillisecond);

// A listing's walk: every pigeon, a few fields each.
void walkAllPigeons(benchmark::State& state)
{
    auto& db = *loft().db;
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

void findFirstByRing(benchmark::State& state)
{
    auto rs = loft().db->openRecordset(QStringLiteral("select * from Palomas order by paño"));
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
    auto& db = *loft().db;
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
    const QString copy = loft().dir.filePath(QStringLiteral("copia.mdb"));
    loft().db->backupTo(copy);
    for (auto _ : state) {
        auto db = db::Database::open(copy);
        benchmark::DoNotOptimize(db.get());
    }
}
BENCHMARK(openExistingFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
