// The breeding windows on the big loft: the pair register's opening (2,000 pairs) and the
// best-breeder ranking's opening (its ranking pass over 20,000 pigeons), each beside the raw
// read of the rows it shows.

#include "common/variables.h"
#include "pairs/Lmmacho.h"
#include "pairs/Parejas.h"
#include "pairs/pairs.h"
#include "pairs/ranking.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/loft.h"
#include "support/program.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A copy of the big loft (the ranking writes its work table), opened as start-up opens it.
db::Database& loft()
{
    static QTemporaryDir dir;
    static std::shared_ptr<db::Database> database = [] {
        bench::bigLoft().copyTo(dir.path());
        auto d = db::Database::open(dir.filePath(QStringLiteral("Datos/Palomar.mdb")));
        common::vars().dbPalomar = d;
        common::vars().dbConfig = d;
        return d;
    }();
    return *database;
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

// What the ranking shows, read straight from the work table once the pass has filled it.
void rawRanking(benchmark::State& state)
{
    db::Database& d = loft();
    pairs::calcinforme(d, pairs::BreederMode::Fathers);
    for (auto _ : state)
        benchmark::DoNotOptimize(pairs::ranking(d));
}
BENCHMARK(rawRanking)->Unit(benchmark::kMillisecond);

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

}  // namespace

BENCH_QT_MAIN()
