// The register's windows on the big loft: each list's raw read by SQLite beside the window's
// own open or refill, in the same run (compare the two rows of each pair), and the update pass.

#include "common/pigeons.h"
#include "common/race.h"
#include "common/variables.h"
#include "platform/ui/testing.h"
#include "platform/ui/bars.h"
#include "platform/ui/form.h"
#include "platform/ui/windows.h"
#include "register/APalo1.h"
#include "register/Color.h"
#include "register/Palomas1.h"
#include "platform/ui/listview.h"
#include "register/resumen.h"
#include "platform/db/database.h"
#include "support/loft.h"
#include "support/program.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <vector>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const QString kRegisterList = QStringLiteral(
    "select rowid, panilla, pais, psnombre, psexo, ppadre, pmadre from palomas%1 order by \"paño\", "
    "val(substr(panilla, 4, 7)), rowid");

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

// The register shown again as the user comes back to it after another window changed the loft:
// the whole list read again, the pigeon shown kept, paired with the raw read of the list.
void registerShownAgainPaired(benchmark::State& state)
{
    useBigLoft();
    Palomas1* w = openRegister();
    w->ListView1->select(w->ListView1->count() / 2);
    bench::paired(
        state, [] { benchmark::DoNotOptimize(readRegisterList()); },
        [w] {
            ui::testing::noteReturn(w);
            w->showStoreAgain();
        },
        [] {});
    state.counters["pigeons"] = w->ListView1->count();
    closeWindow(w);
}
BENCHMARK(registerShownAgainPaired)->Unit(benchmark::kMillisecond)->MinTime(2)->UseManualTime();

// A pigeon chosen in the list (End, Home, a click: one path) to its card and summary shown.
void registerPigeonChosen(benchmark::State& state)
{
    useBigLoft();
    Palomas1* w = openRegister();
    int index = 1;
    for (auto _ : state) {
        index = index == 1 ? w->ListView1->count() : 1;
        w->ListView1->select(index);
        benchmark::DoNotOptimize(w->Text3->text());
    }
    state.counters["pigeons"] = w->ListView1->count();
    closeWindow(w);
}
BENCHMARK(registerPigeonChosen)->Unit(benchmark::kMillisecond)->MinTime(1);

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
        benchmark::DoNotOptimize(flights = bench::rawRead(bench::bigLoft().palomar(), common::ringFlightsSql(), {ring}));
    state.counters["flights"] = flights;
}
BENCHMARK(cardRawRead)->Unit(benchmark::kMillisecond)->MinTime(1);

void cardSummary(benchmark::State& state)
{
    const QString ring = mostFlown();
    db::Database& database = *common::vars().dbPalomar;
    // The summary is of the pigeon of a row of the register: the one every road finds for the ring.
    const common::ShownRow row = common::shownNow(
        database, common::Listed::Pigeon,
        static_cast<long long>(
            database.scalar(QStringLiteral("select rowid from palomas where rowid = ") + common::registerRowSql("?1"), {ring})
                .toNumber()));
    int flights = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            flights = registro::resumen(database, row, QStringLiteral("Macho"), QString(), QString()).vuelos);
    state.counters["flights"] = flights;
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
            registro::resumen(database, {}, QString(), card[0].toText(), card[1].toText());
        benchmark::DoNotOptimize(
            found = int(std::count_if(r.ancestros.begin(), r.ancestros.end(), [](const QString& a) { return !a.isEmpty(); })));
    }
    state.counters["ancestors"] = found;
}
BENCHMARK(cardAncestors)->Unit(benchmark::kMillisecond)->MinTime(1);

// The update pass as the user runs it: a click on the register's button, to the list refilled
// (the commit comes first). Goal: under 1 s, cold and warm. Each benchmark runs the pass seven
// times; counters: "min ms" and "median ms" of the runs; "bar ms", the longest any run took
// from the click to the bar first drawn (it must show at once, before the pass's reads); "bar
// paints", the most paints of the bar in a run; "writes", the fields a run changed (one per
// pigeon and field), the same in every run.

constexpr int kPassRuns = 7;

// The bar's paints, the first timed from the click.
class BarPaints : public QObject {
public:
    explicit BarPaints(std::chrono::steady_clock::time_point click) : m_click(click) {}
    int paints = 0;
    double firstMs = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && paints++ == 0)
            firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_click).count();
        return false;
    }

private:
    std::chrono::steady_clock::time_point m_click;
};

// One run of the pass, as its counters give it.
struct PassRun {
    double ms = 0;
    double barMs = -1;
    double barPaints = 0;
    double writes = 0;
};

// Clicks Actualizar in the register and times it to the list refilled.
PassRun clickUpdate(Palomas1* w)
{
    db::Database& database = *common::vars().dbPalomar;
    const sqlite3_int64 changesBefore = sqlite3_total_changes64(database.handle());
    const auto click = std::chrono::steady_clock::now();
    BarPaints bar(click);
    w->ProgressBar1->installEventFilter(&bar);
    w->Toolbar1->buttonWidget(QStringLiteral("p10"))->click();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - click).count();
    w->ProgressBar1->removeEventFilter(&bar);
    return {ms, bar.firstMs, double(bar.paints), double(sqlite3_total_changes64(database.handle()) - changesBefore)};
}

// The runs of one benchmark, and the counters they give.
class PassRuns {
public:
    void add(benchmark::State& state, const PassRun& run)
    {
        state.SetIterationTime(run.ms / 1000);
        m_ms.push_back(run.ms);
        m_barMs = std::max(m_barMs, run.barMs);
        m_barPaints = std::max(m_barPaints, run.barPaints);
        m_writes = run.writes;
    }

    void report(benchmark::State& state)
    {
        if (m_ms.empty())
            return;
        std::sort(m_ms.begin(), m_ms.end());
        state.counters["min ms"] = m_ms.front();
        state.counters["median ms"] = m_ms[m_ms.size() / 2];
        state.counters["bar ms"] = m_barMs;
        state.counters["bar paints"] = m_barPaints;
        state.counters["writes"] = m_writes;
    }

private:
    std::vector<double> m_ms;
    double m_barMs = -1;
    double m_barPaints = 0;
    double m_writes = 0;
};

const char* const kFirstRunChild = "TARVELIN_BENCH_FIRST_RUN";

// The pass as a program just started runs it: a fresh copy of the loft opened as after a normal
// start (with its close record), the register opened on it, nothing else read before the click,
// in a process that has run nothing else. updatePassCold runs it in a child process per run.
void updatePassFirstRun(benchmark::State& state)
{
    if (!qEnvironmentVariableIsSet(kFirstRunChild)) {
        state.SkipWithError("run by updatePassCold, in a process of its own");
        return;
    }
    PassRuns runs;
    for (auto _ : state) {
        QTemporaryDir copy;
        bench::bigLoft().copyTo(copy.path());
        bench::openProgram(copy.path());
        Palomas1* w = openRegister();
        runs.add(state, clickUpdate(w));
        closeWindow(w);
        bench::closeProgram();
    }
    runs.report(state);
}
BENCHMARK(updatePassFirstRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// SQLite's own read of the rows the pass reads (its pigeons and every race row), on a fresh
// connection each time: the yardstick of the pass.
void updatePassRawRead(benchmark::State& state)
{
    const QString path = bench::bigLoft().palomar();
    for (auto _ : state) {
        int rows = bench::rawRead(path, QStringLiteral("select rowid, panilla, \"paño\", pestirpe, pestado, pfechanac, "
                                                       "pbaja, ptipo from Palomas order by rowid"));
        rows += bench::rawRead(path, QStringLiteral("select anilla, codigo, codigo is null, comprobacion collate binary "
                                                    "in ('', '00:00:00') from coldeta where anilla is not null order by rowid"));
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(updatePassRawRead)->Unit(benchmark::kMillisecond)->Iterations(kPassRuns);

// Cold: each run the first after a start, in a process of its own.
void updatePassCold(benchmark::State& state)
{
    PassRuns runs;
    for (auto _ : state) {
        const QJsonObject run =
            bench::runInChild(QStringLiteral("updatePassFirstRun"), kFirstRunChild, QStringLiteral("1"));
        if (!run.contains(QStringLiteral("min ms"))) {
            state.SkipWithError("the child process gave no run");
            break;
        }
        runs.add(state, {run.value(QStringLiteral("min ms")).toDouble(), run.value(QStringLiteral("bar ms")).toDouble(),
                         run.value(QStringLiteral("bar paints")).toDouble(), run.value(QStringLiteral("writes")).toDouble()});
    }
    runs.report(state);
}
BENCHMARK(updatePassCold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kPassRuns);

// Warm: the pass run again and again in one session, every field it wrote put back first as
// the loft holds it, so that each run writes as much as the cold one.
void updatePassWarm(benchmark::State& state)
{
    QTemporaryDir copy;
    bench::bigLoft().copyTo(copy.path());
    bench::closeProgram();
    bench::openProgram(copy.path());
    Palomas1* w = openRegister();
    w->actualiza();
    db::Database& database = *common::vars().dbPalomar;
    PassRuns runs;
    for (auto _ : state) {
        database.exec(QStringLiteral("attach database ? as built"), {bench::bigLoft().palomar()});
        database.exec(QStringLiteral(
            "update Palomas set \"paño\" = b.\"paño\", pestirpe = b.pestirpe, pestado = b.pestado, "
            "pfechanac = b.pfechanac, pbaja = b.pbaja, ptipo = b.ptipo from built.Palomas b "
            "where b.rowid = Palomas.rowid"));
        database.exec(QStringLiteral("detach database built"));
        bench::settle();
        runs.add(state, clickUpdate(w));
    }
    runs.report(state);
    closeWindow(w);
    bench::closeProgram();
}
BENCHMARK(updatePassWarm)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kPassRuns);

}  // namespace

BENCH_QT_MAIN()
