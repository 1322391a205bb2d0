// The program's start-up, as main() runs it up to the main window shown and idle, on the big
// loft and on the empty one the program ships with; and on the big loft after the program was
// killed in the middle of a write (kill -9), beside a clean start in the same iterations, and
// after another program wrote the file (every index rebuilt, the checking window shown). Then
// the release-point, races and pedigree windows as first opened after a start; and the start-up's
// passes that measure every release point and store the rings without their blanks.

#include "common/pigeons.h"
#include "common/variables.h"
#include "platform/db/database.h"
#include "platform/sys/sys.h"
#include "platform/ui/windows.h"
#include "pedigree/Pedigri.h"
#include "platform/ui/form.h"
#include "platform/ui/testing.h"
#include "races/Concurso1.h"
#include "releasepoints/Psueltas.h"
#include "shell/MDIPalomas.h"
#include "shell/startupsteps.h"
#include "support/loft.h"
#include "support/program.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Starts the program on a folder up to the main window shown and idle; false when the start-up
// ended the program.
MDIPalomas* start(const QString& folder)
{
    sys::setProgramFolder(folder);
    auto* window = new MDIPalomas;
    if (!window->arranque()) {
        delete window;
        return nullptr;
    }
    window->mostrar();
    bench::settle();
    return window;
}

// Closes every window and the files, as when the program ends.
void end(MDIPalomas* window)
{
    ui::closeAllForms();
    delete window;
    common::resetVars();
    bench::settle();
}

void startUp(benchmark::State& state, const bench::Loft& loft)
{
    QApplication::setQuitOnLastWindowClosed(false);
    // What the start tells (the release points it measured again) is answered, not shown.
    ui::testing::install();
    for (auto _ : state) {
        MDIPalomas* window = start(loft.folder());
        if (!window)
            state.SkipWithError("the start-up ended the program");
        state.PauseTiming();
        end(window);
        state.ResumeTiming();
    }
}

void startUpBigLoft(benchmark::State& state)
{
    startUp(state, bench::bigLoft());
}
BENCHMARK(startUpBigLoft)->Unit(benchmark::kMillisecond)->MinTime(3);

void startUpEmptyLoft(benchmark::State& state)
{
    startUp(state, bench::emptyLoft());
}
BENCHMARK(startUpEmptyLoft)->Unit(benchmark::kMillisecond)->MinTime(3);

// The program killed (SIGKILL) after a committed edit, in the middle of a second one that
// rewrites many rows, as a crash or a power cut would end it. Runs in a child process.
bool killAfterWrites(const QString& palomar)
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        try {
            auto database = db::Database::open(palomar);
            database->exec(QStringLiteral("update Palomas set pobserv = ? where panilla = ?"),
                           {QStringLiteral("Revisada"), bench::ring(100)});
            db::Transaction cut(*database);
            database->exec(QStringLiteral("update coldeta set nota = ? where codigo = ?"),
                           {QStringLiteral("Revisado"), bench::raceCode(40)});
            raise(SIGKILL);
        } catch (...) {
        }
        _exit(1);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// In each iteration a clean start of the big loft and a start of a copy the program was killed
// on, one right after the other (the benchmark's time is the second; "clean ms" the first).
void startUpAfterKill(benchmark::State& state)
{
    QApplication::setQuitOnLastWindowClosed(false);
    QTemporaryDir copy;
    bench::bigLoft().copyTo(copy.path());
    const QString palomar = copy.path() + QStringLiteral("/Datos/Palomar.mdb");
    double clean = 0, killed = 0;
    for (auto _ : state) {
        if (!killAfterWrites(palomar)) {
            state.SkipWithError("the writer was not killed");
            break;
        }
        auto t0 = Clock::now();
        MDIPalomas* window = start(bench::bigLoft().folder());
        const double cleanStart = seconds(Clock::now() - t0);
        end(window);
        t0 = Clock::now();
        window = start(copy.path());
        const double killedStart = seconds(Clock::now() - t0);
        end(window);
        if (!window) {
            state.SkipWithError("the start-up ended the program");
            break;
        }
        clean += cleanStart;
        killed += killedStart;
        state.SetIterationTime(killedStart);
    }
    if (state.iterations()) {
        state.counters["clean ms"] = clean / double(state.iterations()) * 1000;
        state.counters["ratio"] = killed / clean;
    }
}
BENCHMARK(startUpAfterKill)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// Another program wrote the file (SQLite alone, as a user's tool would): the start rebuilds
// every index behind the checking window.
void startUpChangedElsewhere(benchmark::State& state)
{
    QApplication::setQuitOnLastWindowClosed(false);
    QTemporaryDir copy;
    bench::bigLoft().copyTo(copy.path());
    const QByteArray palomar = QFile::encodeName(copy.path() + QStringLiteral("/Datos/Palomar.mdb"));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* other = nullptr;
        sqlite3_open(palomar.constData(), &other);
        // A value the file does not hold yet: SQLite leaves a page it would write unchanged alone.
        const QByteArray write = "update config set telefono = '91600" + QByteArray::number(++round) + "'";
        sqlite3_exec(other, write.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(other);
        state.ResumeTiming();
        MDIPalomas* window = start(copy.path());
        state.PauseTiming();
        end(window);
        state.ResumeTiming();
    }
}
BENCHMARK(startUpChangedElsewhere)->Unit(benchmark::kMillisecond)->Iterations(3);

// A window as the user first meets it: the program started on the big loft (untimed), then the
// window opened, shown and drawn; each iteration starts the program again.
template <class Open>
void firstWindow(benchmark::State& state, Open open)
{
    QApplication::setQuitOnLastWindowClosed(false);
    for (auto _ : state) {
        state.PauseTiming();
        MDIPalomas* window = start(bench::bigLoft().folder());
        state.ResumeTiming();
        ui::Form* form = open();
        bench::settle();
        state.PauseTiming();
        form->unload();
        bench::settle();
        end(window);
        state.ResumeTiming();
    }
}

template <class T>
ui::Form* shown()
{
    auto* form = ui::load<T>();
    form->show();
    return form;
}

void firstReleasePoints(benchmark::State& state)
{
    firstWindow(state, shown<Psueltas>);
}
BENCHMARK(firstReleasePoints)->Unit(benchmark::kMillisecond)->Iterations(20);

void firstRaces(benchmark::State& state)
{
    firstWindow(state, shown<Concurso1>);
}
BENCHMARK(firstRaces)->Unit(benchmark::kMillisecond)->Iterations(20);

// The pedigree opened and a young pigeon's ring typed and left: its tree shown.
void firstPedigree(benchmark::State& state)
{
    bool shownTree = true;
    firstWindow(state, [&shownTree] {
        auto* w = ui::load<Pedigri>();
        w->show();
        bench::settle();
        w->Text2->setText(bench::ring(bench::kPigeons - 1));
        ui::setFocus(w->Command2);
        bench::settle();
        shownTree = shownTree && !w->Text1[1]->text().isEmpty();
        return w;
    });
    if (!shownTree)
        state.SkipWithError("no tree shown");
}
BENCHMARK(firstPedigree)->Unit(benchmark::kMillisecond)->Iterations(20);

double minimum(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

// The start-up's pass over the release points (each measured from the loft, its category set),
// on a fresh copy of the big loft: "first" as the first start after an update runs it (it writes
// what changed), "again" as every later start does (each point already holds its values; the
// mean of 100 passes).
void releasePointsPass(benchmark::State& state, bool first)
{
    QTemporaryDir copy;
    bench::bigLoft().copyTo(copy.path());
    bench::openProgram(copy.path());
    db::Database& database = *common::vars().dbPalomar;
    if (!first)
        shell::refreshReleasePoints(database);
    int measured = 0;
    for (auto _ : state)
        measured = shell::refreshReleasePoints(database).measured;
    state.counters["points"] = measured;
    bench::closeProgram();
}
BENCHMARK_CAPTURE(releasePointsPass, first, true)->Unit(benchmark::kMicrosecond)->Iterations(1)->Repetitions(15)
    ->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(releasePointsPass, again, false)->Unit(benchmark::kMicrosecond)->Iterations(100)->Repetitions(15)
    ->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);

// The start-up's pass that stores the rings and race codes without their blanks, on a fresh copy
// of the big loft: "ordinary" as every start of a loft the program has kept runs it (nothing to
// read; the mean of 100 runs); "firstStart" as the first start of this version on a loft whose
// rings and codes are already stored so (one read of each; the mean of 100 runs); "older" as the
// first start on an older loft whose every ring of the register, the results and the pairs, and
// every code of the races and the results, has a blank beside it (every one is written);
// "clashing" as the first start on an older loft where every race has a twin whose code is its
// own with a blank after it, holding half of its lines (every twin gets a code of its own, and
// its lines go with it).
enum class TrimCase { Ordinary, FirstStart, Older, Clashing };
void ringTrim(benchmark::State& state, TrimCase which)
{
    QTemporaryDir copy;
    bench::bigLoft().copyTo(copy.path());
    bench::openProgram(copy.path());
    db::Database& database = *common::vars().dbPalomar;
    if (which == TrimCase::Ordinary)
        common::keepRingsTrimmed(database);
    for (auto _ : state) {
        if (which == TrimCase::Older) {
            state.PauseTiming();
            database.exec(QStringLiteral("update Palomas set panilla = panilla || ' ', ppadre = ' ' || ppadre, "
                                         "pmadre = pmadre || ' '"));
            database.exec(QStringLiteral("update coldeta set anilla = anilla || ' ', codigo = codigo || ' '"));
            database.exec(QStringLiteral("update concurso set codigo = ' ' || codigo"));
            database.exec(QStringLiteral("update Parejas set anillap = ' ' || anillap, anillam = anillam || ' '"));
            state.ResumeTiming();
        } else if (which == TrimCase::Clashing) {
            state.PauseTiming();
            database.exec(QStringLiteral("insert into concurso (codigo, suelta, fsuelta, hsuelta, dias, tipo) "
                                         "select codigo || ' ', suelta, fsuelta, hsuelta, dias, tipo from concurso"));
            database.exec(QStringLiteral("update coldeta set codigo = codigo || ' ' where rowid % 2 = 0"));
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(which == TrimCase::Ordinary ? common::keepRingsTrimmed(database)
                                                              : common::trimStoredRings(database));
    }
    bench::closeProgram();
}
BENCHMARK_CAPTURE(ringTrim, ordinary, TrimCase::Ordinary)->Unit(benchmark::kMicrosecond)->Iterations(100)
    ->Repetitions(15)->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(ringTrim, firstStart, TrimCase::FirstStart)->Unit(benchmark::kMillisecond)->Iterations(100)
    ->Repetitions(15)->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(ringTrim, older, TrimCase::Older)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(ringTrim, clashing, TrimCase::Clashing)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(5)->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);

}  // namespace

BENCH_QT_MAIN()
