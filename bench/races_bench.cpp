// The races windows on the big loft (support/loft.h): opening the races window on a year,
// showing a race with its result summary, and basketing's list of a race of 2,000 pigeons,
// each beside SQLite's own read of the rows the window shows. The "ratio" counter of a
// window's benchmark is its time over the raw read's.

#include "common/variables.h"
#include "platform/ui/testing.h"
#include "platform/db/database.h"
#include "platform/sys/sys.h"
#include "common/race.h"
#include "races/Concurso1.h"
#include "races/Encestar.h"
#include "platform/ui/listview.h"
#include "support/loft.h"
#include "support/program.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

namespace {

const QString kYear = QStringLiteral("2025");
const QString kBigRace = bench::raceCode(0);

// Seconds per iteration of the raw reads, for the windows' ratios.
double g_rawYear = 0;
double g_rawRace = 0;
double g_rawBasket = 0;

void openLoft()
{
    static const bool done = [] {
        common::Variables& v = common::vars();
        v.dbPalomar = db::Database::open(bench::bigLoft().palomar());
        v.dbConfig = v.dbPalomar;
        v.dbOrto = db::Database::open(bench::bigLoft().datos() + QStringLiteral("/ortoocaso.mdb"));
        // The window opens on the current year: the loft's last.
        sys::setClock(QDateTime(QDate(2025, 10, 1), QTime(10, 0)));
        return true;
    }();
    (void)done;
}

// SQLite alone: the statement stepped and every column read as text.
long long rawRead(const char* sql, const QString& a, const QString& b = QString())
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(common::vars().dbPalomar->handle(), sql, -1, &stmt, nullptr);
    const QByteArray first = a.toUtf8();
    const QByteArray second = b.toUtf8();
    sqlite3_bind_text(stmt, 1, first.constData(), int(first.size()), SQLITE_TRANSIENT);
    if (!b.isNull())
        sqlite3_bind_text(stmt, 2, second.constData(), int(second.size()), SQLITE_TRANSIENT);
    long long bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            bytes += sqlite3_column_bytes(stmt, c);
        }
    sqlite3_finalize(stmt);
    return bytes;
}

void rawYearList(benchmark::State& state)
{
    openLoft();
    g_rawYear = bench::timed(state, [] {
        rawRead("select codigo, suelta, enceste, fsuelta, hsuelta, palomar, club, feder, "
                "(select count(*) from coldeta d where d.codigo = trim(c.codigo)) "
                "from concurso c where fsuelta between ? and ? order by codigo",
                kYear + QStringLiteral("-01-01"), kYear + QStringLiteral("-12-31"));
    });
}
BENCHMARK(rawYearList)->Unit(benchmark::kMillisecond);

// The window built and loaded: release points, years, the year's list and its first race.
void openRacesWindow(benchmark::State& state)
{
    openLoft();
    const double own = bench::timed(state, [] {
        auto* w = new Concurso1;
        w->load();
        benchmark::DoNotOptimize(w->ListView1);
        delete w;
    });
    bench::ratio(state, own, g_rawYear);
}
BENCHMARK(openRacesWindow)->Unit(benchmark::kMillisecond);

// The list reloaded on the year (listcon: the year's query, the list, the first race).
void refillYear(benchmark::State& state)
{
    openLoft();
    auto* w = new Concurso1;
    w->load();
    const double own = bench::timed(state, [w] { w->listcon(); });
    benchmark::DoNotOptimize(w->ListView1->count());
    delete w;
    bench::ratio(state, own, g_rawYear);
}
BENCHMARK(refillYear)->Unit(benchmark::kMillisecond);

// The races window shown again as the user comes back to it: the year's races read again, the
// race shown kept and shown.
void racesShownAgain(benchmark::State& state)
{
    openLoft();
    auto* w = new Concurso1;
    w->load();
    const double own = bench::timed(state, [w] {
        ui::testing::noteReturn(w);
        w->showStoreAgain();
    });
    benchmark::DoNotOptimize(w->ListView1->count());
    delete w;
    bench::ratio(state, own, g_rawYear);
}
BENCHMARK(racesShownAgain)->Unit(benchmark::kMillisecond);

void rawRaceSummary(benchmark::State& state)
{
    openLoft();
    g_rawRace = bench::timed(state, [] {
        rawRead("select * from concurso where codigo = ?", kBigRace);
        rawRead("select desig2, desig3, comprobacion from coldeta where codigo = ?", kBigRace);
    });
}
BENCHMARK(rawRaceSummary)->Unit(benchmark::kMillisecond);

// Showing the race of 2,000 result rows with its summary.
void showRace(benchmark::State& state)
{
    openLoft();
    auto* w = new Concurso1;
    w->load();
    const common::ShownRow row = common::listedRace(*common::findRace(*common::vars().dbPalomar, kBigRace));
    const double own = bench::timed(state, [w, row] { w->vercon(row); });
    delete w;
    bench::ratio(state, own, g_rawRace);
}
BENCHMARK(showRace)->Unit(benchmark::kMillisecond);

void rawBasketList(benchmark::State& state)
{
    openLoft();
    g_rawBasket = bench::timed(state, [] {
        rawRead("select d.anilla, d.pais, p.pais, p.psexo from coldeta d left join Palomas p on p.panilla = d.anilla "
                "where d.codigo = ? order by d.anilla",
                kBigRace);
    });
}
BENCHMARK(rawBasketList)->Unit(benchmark::kMillisecond);

// Basketing opened on the race of 2,000 pigeons: its list filled.
void openBasketing(benchmark::State& state)
{
    openLoft();
    common::vars().wclave = kBigRace;
    const double own = bench::timed(state, [] {
        auto* w = new Encestar;
        w->load();
        benchmark::DoNotOptimize(w->ListView1);
        delete w;
    });
    bench::ratio(state, own, g_rawBasket);
}
BENCHMARK(openBasketing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_QT_MAIN()
