// The installer's update of the big loft (20,000 pigeons, 1,000 races, 200,000 results),
// turned into the earlier layout, as the user meets it: from the "Sí" to the closing message
// (backup of the loft and of the program, the new database made and checked beside the loft,
// the rename, the message). Against SQLite's raw read of every old row it carries, and beside
// the migration alone (every row carried into a new database, nothing else).

#include "loftformat/loftformat.h"
#include "platform/db/database.h"
#include "platform/ui/testing.h"
#include "support/loft.h"
#include "support/program.h"
#include "support/old_layout.h"
#include "updater/install.h"
#include "updater/migration.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct OldLoft {
    QTemporaryDir dir;
    QString palomar;

    OldLoft()
    {
        bench::bigLoft().copyTo(dir.path());
        palomar = dir.filePath("Viejo.mdb");
        QFile::rename(dir.filePath("Datos/Palomar.mdb"), palomar);
        testsupport::toEarlierLayout(*db::Database::open(palomar));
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
    auto old = db::Database::openReadOnly(oldLoft().palomar);
    for (auto _ : state) {
        double sum = 0;
        for (const char* table : {"color", "parejas", "Palomas", "Concurso", "coldeta", "Psuelta", "config"}) {
            QStringList parts;
            for (const QString& column : old->columns(QLatin1String(table)))
                parts << QStringLiteral("length(\"%1\")").arg(column);
            sum += old->scalar(QStringLiteral("select sum(%1) from %2").arg(parts.join(u'+'), QLatin1String(table)))
                       .toNumber();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RawReadOfOldRows)->Unit(benchmark::kMillisecond)->Repetitions(3);

// The migration alone: the rows of every old table carried into a new database made from the
// schema, in the update's one transaction (no copies, no indexes, no checks).
void BM_Migration(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto target = db::Database::open(dir.filePath("nueva.mdb"), true);
        loftformat::makeTables(*target);
        state.ResumeTiming();
        benchmark::DoNotOptimize(updater::traspaso(oldLoft().palomar, *target));
    }
}
BENCHMARK(BM_Migration)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The whole update on a fresh installation each time, the main program beside the loft (the
// real one when the build has made it), with the window's progress rule (the bar moves when
// its percentage changes). first_move_ms: when the bar first moves.
void BM_Update(benchmark::State& state)
{
    ui::testing::install();
    ui::testing::onMsgBox([](const ui::MsgBoxCall&) { return ui::MsgResult::Ok; });
    const QString program = QStringLiteral(BENCH_APP_DIR "/Tarvelin");
    int moves = 0;
    double firstMove = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        QDir(folder.path()).mkpath("Datos");
        QFile::copy(oldLoft().palomar, folder.filePath("Datos/Palomar.mdb"));
        if (!QFile::copy(program, folder.filePath("Tarvelin"))) {
            QFile fake(folder.filePath("Tarvelin"));
            fake.open(QIODevice::WriteOnly);
            fake.write(QByteArray(64 << 20, 'x'));
        }
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        int shown = -1;
        bool moved = false;
        const updater::UpdateResult result = updater::runUpdate(folder.path(), [&](int done, int total) {
            if (const int percent = int(100LL * done / total); percent != shown) {
                shown = percent;
                ++moves;
                if (!moved && percent > 0) {
                    moved = true;
                    firstMove += double(clock.elapsed());
                }
            }
        });
        if (result != updater::UpdateResult::Done)
            state.SkipWithError("the update did not finish");
    }
    state.counters["progress_moves"] = moves / double(state.iterations());
    state.counters["first_move_ms"] = firstMove / double(state.iterations());
    ui::resetSeams();
}
BENCHMARK(BM_Update)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

BENCH_QT_MAIN()
