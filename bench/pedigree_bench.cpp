// The pedigree windows on the big loft: the filtered listing of all 20,000 pigeons and the
// pedigree of a pigeon, each beside SQLite's raw read of the rows it shows.

#include "common/variables.h"
#include "pedigree/Lestp.h"
#include "pedigree/Pedigri.h"
#include "pedigree/listpalo.h"
#include "platform/ui/listview.h"
#include "platform/ui/windows.h"
#include "support/loft.h"
#include "support/program.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

void useBigLoft()
{
    if (!common::vars().dbPalomar)
        bench::openProgram(bench::bigLoft().folder());
}

// A pigeon of the last year: four generations of ancestors are in the register.
QString youngPigeon()
{
    return bench::ring(bench::kPigeons - 1);
}

void listingRawRead(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::rawRead(
            bench::bigLoft().palomar(),
            QStringLiteral("select pais, panilla, psnombre, psexo, pcolor, ppadre, pmadre, pestirpe from palomas order by panilla")));
}
BENCHMARK(listingRawRead)->Unit(benchmark::kMillisecond)->MinTime(2);

// The listing opened on every pigeon: the years of birth and the list; then closed.
void listingOpen(benchmark::State& state)
{
    useBigLoft();
    for (auto _ : state) {
        listpalo* w = ui::load<listpalo>();
        w->show();
        bench::settle();
        state.PauseTiming();
        w->unload();
        bench::settle();
        state.ResumeTiming();
    }
}
BENCHMARK(listingOpen)->Unit(benchmark::kMillisecond)->MinTime(2);

// The rows a pedigree shows: the pigeon and its fourteen ancestors, found by their rings, and
// the pigeon's results.
void pedigreeRawRead(benchmark::State& state)
{
    useBigLoft();
    QStringList rings{youngPigeon()};
    for (int generation = 0; generation < 3; ++generation) {
        QStringList next;
        for (const QString& ring : rings.mid(rings.size() - (1 << generation)))
            for (const char* parent : {"ppadre", "pmadre"})
                next << common::vars().dbPalomar
                            ->scalar(QStringLiteral("select %1 from palomas where panilla = ?").arg(QString::fromLatin1(parent)),
                                     {ring})
                            .toText();
        rings << next;
    }
    QStringList marks;
    for (int i = 0; i < rings.size(); ++i)
        marks << QStringLiteral("?");
    const QString tree = QStringLiteral("select panilla, pais, psexo, pestirpe, pcolor, paisp, ppadre, paism, pmadre, pobserv "
                                        "from palomas where panilla in (%1)").arg(marks.join(u','));
    for (auto _ : state) {
        int read = bench::rawRead(bench::bigLoft().palomar(), tree, rings);
        read += bench::rawRead(bench::bigLoft().palomar(), QStringLiteral("select * from coldeta where anilla = ?"),
                               {youngPigeon()});
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(pedigreeRawRead)->Unit(benchmark::kMillisecond)->MinTime(2);

// The pedigree window opened, a ring typed and left: the tree shown; then the history listed.
void pedigreeOfAPigeon(benchmark::State& state)
{
    useBigLoft();
    for (auto _ : state) {
        Pedigri* w = ui::load<Pedigri>();
        w->show();
        bench::settle();
        w->Text2->setText(youngPigeon());
        ui::setFocus(w->Command2);
        bench::settle();
        w->Historial->click();
        bench::settle();
        state.PauseTiming();
        if (w->Text1[1]->text().isEmpty())
            state.SkipWithError("no tree shown");
        w->unload();
        bench::settle();
        state.ResumeTiming();
    }
}
BENCHMARK(pedigreeOfAPigeon)->Unit(benchmark::kMillisecond)->MinTime(2);

// The flight statistics of the loft's last season: the year's races, and each of the loft's
// pigeons with its placing in them.
void seasonRawRead(benchmark::State& state)
{
    const QStringList year{QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31")};
    for (auto _ : state) {
        int read = bench::rawRead(bench::bigLoft().palomar(),
                                  QStringLiteral("select codigo, palomar from concurso where fsuelta between ? and ? "
                                                 "order by codigo, rowid"),
                                  year);
        read += bench::rawRead(bench::bigLoft().palomar(),
                               QStringLiteral("select c.anilla, c.codigo, c.desig1 from coldeta c "
                                              "where c.codigo in (select codigo from concurso where fsuelta between ? and ?) "
                                              "and c.anilla in (select panilla from palomas) order by c.anilla"),
                               year);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(seasonRawRead)->Unit(benchmark::kMillisecond)->MinTime(2);

// The statistics window opened (its years listed) and the last season chosen: the grid shown.
void seasonOpen(benchmark::State& state)
{
    useBigLoft();
    for (auto _ : state) {
        Lestp* w = ui::load<Lestp>();
        w->show();
        bench::settle();
        const int last = w->Combo1->count() - 1;
        w->Combo1->setCurrentIndex(last);
        emit w->Combo1->activated(last);
        bench::settle();
        state.PauseTiming();
        if (w->ListView1->count() < 2)
            state.SkipWithError("no grid shown");
        w->unload();
        bench::settle();
        state.ResumeTiming();
    }
}
BENCHMARK(seasonOpen)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCH_QT_MAIN()
