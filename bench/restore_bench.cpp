// The restore of a backup copy over the big loft, as the restore window runs it with the data
// store open: the backup copied beside the loft and checked, the loft kept whole as a safety
// copy, the copy renamed into place and opened (its indexes rebuilt, being another file).

#include "common/variables.h"
#include "exchange/restore.h"
#include "support/loft.h"
#include "support/program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void restoreBigLoft(benchmark::State& state)
{
    QTemporaryDir dir;
    bench::bigLoft().copyTo(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("Copia"));
    const QString backup = dir.filePath(QStringLiteral("Copia/Palomar.mdb"));
    if (!QFile::copy(bench::bigLoft().palomar(), backup)) {
        state.SkipWithError("no backup copy");
        return;
    }
    bench::openProgram(dir.path());
    for (auto _ : state) {
        const exchange::RestoreOutcome outcome =
            exchange::restoreMainDatabase(backup, dir.filePath(QStringLiteral("Datos")));
        if (outcome.result != exchange::RestoreOutcome::Restored || !common::vars().dbPalomar) {
            state.SkipWithError("the restore failed");
            break;
        }
    }
    bench::closeProgram();
}
BENCHMARK(restoreBigLoft)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

}  // namespace

BENCH_QT_MAIN()
