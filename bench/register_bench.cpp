// The register's windows on the big loft: each list's raw read by SQLite beside the window's
// own open or refill, in the same run (compare the two rows of each pair), and the update pass.

#include "common/variables.h"
#include "platform/ui/form.h"
#include "platform/ui/windows.h"
#include "register/APalo1.h"
#include "register/Color.h"
#include "register/Palomas1.h"
#include "register/resumen.h"
#include "platform/db/database.h"
#include "support/loft.h"
#include "support/program.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

const QString kRegisterList = QStringLiteral(
    "select panilla, pais, psnombre, psexo, ppadre, pmadre from palomas%1 order by \"paño\", "
    "val(substr(panilla, 4, 7))");

const QString kPickerList =
    QStringLiteral("select panilla, pais, psexo, pcolor, pestado, pestirpe from palomas order by panilla");

// The loft opened as the program opens it, once.
void useBigLoft()
{
    if (!common::vars().dbPalomar)
        bench::openProgram(bench::bigLoft().folder());
}

// What each window shows, read by SQLite alone.
int readRegisterList()
{
    return bench::rawRead(bench::bigLoft().palomar(), kRegisterList.arg(QString()));
}

int readAvailable()
{
    return bench::rawRead(bench::bigLoft().palomar(), kRegisterList.arg(" where pestado = ?"),
                          {QStringLiteral("Disponible")});
}

int readPickerList()
{
    return bench::rawRead(bench::bigLoft().palomar(), kPickerList);
}

// The register opened: list filled, first pigeon's card shown.
Palomas1* openRegister()
{
    Palomas1* w = Palomas1::open(nullptr, false);
    bench::settle();
    return w;
}

// The picker listing every pigeon (as the pedigree opens it).
APalo1* openPicker()
{
    common::vars().wform = QStringLiteral("Pedigri");
    APalo1* picker = ui::load<APalo1>();
    picker->show();
    bench::settle();
    return picker;
}

void closeWindow(ui::Form* w)
{
    w->unload();
    bench::settle();
}

// A filter change in the open register: the state combo set to "Disponible".
void chooseAvailable(Palomas1* w)
{
    const int available = w->Filtro->findText(QStringLiteral("Disponible"));
    w->Filtro->setCurrentIndex(available);
    emit w->Filtro->activated(available);
    bench::settle();
}

// Each window below is measured twice: apart from its raw read (one benchmark each), and paired
// with it in every iteration (bench::paired), which holds steadier on a shared machine.

void registerRawRead(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readRegisterList());
}
BENCHMARK(registerRawRead)->Unit(benchmark::kMillisecond)->MinTime(2);

void registerOpen(benchmark::State& state)
{
    useBigLoft();
    for (auto _ : state) {
        Palomas1* w = openRegister();
        state.PauseTiming();
        closeWindow(w);
        state.ResumeTiming();
    }
    state.counters["peak MB"] = bench::peakMemoryMb();
}
BENCHMARK(registerOpen)->Unit(benchmark::kMillisecond)->MinTime(2);

void registerOpenPaired(benchmark::State& state)
{
    useBigLoft();
    Palomas1* w = nullptr;
    bench::paired(
        state, [] { benchmark::DoNotOptimize(readRegisterList()); }, [&w] { w = openRegister(); },
        [&w] { closeWindow(w); });
}
BENCHMARK(registerOpenPaired)->Unit(benchmark::kMillisecond)->MinTime(2)->UseManualTime();

void filterRawRead(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readAvailable());
}
BENCHMARK(filterRawRead)->Unit(benchmark::kMillisecond)->MinTime(2);

void filterChange(benchmark::State& state)
{
    useBigLoft();
    Palomas1* w = openRegister();
    for (auto _ : state) {
        state.PauseTiming();
        w->Filtro->setCurrentIndex(0);
        state.ResumeTiming();
        chooseAvailable(w);
    }
    closeWindow(w);
}
BENCHMARK(filterChange)->Unit(benchmark::kMillisecond)->MinTime(2);

void filterChangePaired(benchmark::State& state)
{
    useBigLoft();
    Palomas1* w = openRegister();
    bench::paired(
        state, [] { benchmark::DoNotOptimize(readAvailable()); }, [w] { chooseAvailable(w); },
        [w] { w->Filtro->setCurrentIndex(0); });
    closeWindow(w);
}
BENCHMARK(filterChangePaired)->Unit(benchmark::kMillisecond)->MinTime(2)->UseManualTime();

void pickerRawRead(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readPickerList());
}
BENCHMARK(pickerRawRead)->Unit(benchmark::kMillisecond)->MinTime(2);

void pickerOpen(benchmark::State& state)
{
    useBigLoft();
    for (auto _ : state) {
        APalo1* picker = openPicker();
        state.PauseTiming();
        closeWindow(picker);
        state.ResumeTiming();
    }
}
BENCHMARK(pickerOpen)->Unit(benchmark::kMillisecond)->MinTime(2);

void pickerOpenPaired(benchmark::State& state)
{
    useBigLoft();
    APalo1* picker = nullptr;
    bench::paired(
        state, [] { benchmark::DoNotOptimize(readPickerList()); }, [&picker] { picker = openPicker(); },
        [&picker] { closeWindow(picker); });
}
BENCHMARK(pickerOpenPaired)->Unit(benchmark::kMillisecond)->MinTime(2)->UseManualTime();

void coloursOpen(benchmark::State& state)
{
    useBigLoft();
    for (auto _ : state) {
        Color* colours = ui::load<Color>();
        colours->show();
        bench::settle();
        state.PauseTiming();
        closeWindow(colours);
        state.ResumeTiming();
    }
}
BENCHMARK(coloursOpen)->Unit(benchmark::kMillisecond)->MinTime(1);

// The card's summary of the pigeon with the most flights (its flights with their races' release
// points, its children; it has no parents), beside SQLite's own read of the card's statement.
QString mostFlown()
{
    static const QString ring = [] {
        useBigLoft();
        return common::vars().dbPalomar->scalar(
            QStringLiteral("select anilla from coldeta group by anilla order by count(*) desc limit 1")).toText();
    }();
    return ring;
}

void cardRawRead(benchmark::State& state)
{
    const QString ring = mostFlown();
    int flights = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(flights = bench::rawRead(bench::bigLoft().palomar(), registro::flightDistancesSql(), {ring}));
    state.counters["flights"] = flights;
}
BENCHMARK(cardRawRead)->Unit(benchmark::kMillisecond)->MinTime(1);

void cardSummary(benchmark::State& state)
{
    const QString ring = mostFlown();
    db::Database& database = *common::vars().dbPalomar;
    for (auto _ : state)
        benchmark::DoNotOptimize(registro::resumen(database, ring, QStringLiteral("Macho"), QString(), QString()));
}
BENCHMARK(cardSummary)->Unit(benchmark::kMillisecond)->MinTime(1);

// The card's ancestors alone (two generations on each side) of the most flown young pigeon (its whole tree is in the register).
void cardAncestors(benchmark::State& state)
{
    useBigLoft();
    db::Database& database = *common::vars().dbPalomar;
    const auto card = database.rows(QStringLiteral(
        "select p.ppadre, p.pmadre from coldeta f join palomas p on p.panilla = f.anilla "
        "where p.\"paño\" >= '2015' group by f.anilla order by count(*) desc limit 1")).at(0);
    int found = 0;
    for (auto _ : state) {
        // No ring of its own: the summary reads only the two parents' sides.
        const registro::Resumen r =
            registro::resumen(database, QString(), QString(), card[0].toText(), card[1].toText());
        benchmark::DoNotOptimize(
            found = int(std::count_if(r.ancestros.begin(), r.ancestros.end(), [](const QString& a) { return !a.isEmpty(); })));
    }
    state.counters["ancestors"] = found;
}
BENCHMARK(cardAncestors)->Unit(benchmark::kMillisecond)->MinTime(1);

// The update pass from the register's button to its list refilled (the commit comes first),
// progress bar shown, on a fresh copy of the loft opened as after a normal start: nothing of it
// read before the click.
void updatePass(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir copy;
        bench::bigLoft().copyTo(copy.path());
        bench::closeProgram();
        bench::openProgram(copy.path());
        Palomas1* w = openRegister();
        state.ResumeTiming();
        w->actualiza();
        state.PauseTiming();
        closeWindow(w);
        bench::closeProgram();
        state.ResumeTiming();
    }
}
BENCHMARK(updatePass)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCH_QT_MAIN()
