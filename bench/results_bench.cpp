// The results desk on the big loft (support/loft.h): the update pass and placings of a race of
// 2,000 arrivals, the desk's pigeon list of that race against SQLite's raw read of the rows
// the list shows, and the clock import's save of those arrivals into another race.

#include "common/race.h"
#include "common/variables.h"
#include "platform/ui/testing.h"
#include "platform/db/database.h"
#include "platform/ui/listview.h"
#include "platform/sys/sys.h"
#include "platform/vb/vb.h"
#include "results/DatosConcur.h"
#include "results/clockimport.h"
#include "results/deskrace.h"
#include "results/racelist.h"
#include "support/loft.h"
#include "support/program.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A copy of the big loft in which every ring of the first big race is a registered pigeon,
// so the update pass recomputes all 2,000 rows.
struct Copy {
    QTemporaryDir dir;
    std::shared_ptr<db::Database> db;
    QString code = bench::raceCode(0);

    Copy()
    {
        bench::bigLoft().copyTo(dir.path());
        db = db::Database::open(dir.filePath(QStringLiteral("Datos/Palomar.mdb")));
        db->exec(QStringLiteral("insert into palomas (panilla, psexo, pestado) select distinct c.anilla, 'Macho', "
                                "'Disponible' from coldeta c where c.codigo = ? and not exists "
                                "(select 1 from palomas p where p.panilla = c.anilla)"),
                 {code});
        common::Variables& v = common::vars();
        v.dbPalomar = db;
        v.dbConfig = db;
        sys::setProgramFolder(dir.path());
    }
};

Copy& copy()
{
    static Copy instance;
    return instance;
}

// The race as the results desk holds it.
results::DeskRace raceOf(db::Database& db, const QString& code)
{
    return results::deskRace(db, *common::findRace(db, code), QDate(2100, 1, 1));
}

void rawListRead(benchmark::State& state)
{
    Copy& c = copy();
    for (auto _ : state) {
        const auto rows = c.db->rows(
            QStringLiteral("select c.rowid, c.anilla, c.comprobacion, c.dia, c.tireal, c.velocidad, c.desig1, "
                           "c.desig2, c.desig3, c.nota, p.psexo from coldeta c left join palomas p on "
                           "p.panilla = c.anilla where c.codigo = ? order by c.comprobacion"),
            {c.code});
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(rawListRead)->Unit(benchmark::kMillisecond);

void updatePassAndPlacings(benchmark::State& state)
{
    Copy& c = copy();
    const results::RaceData race = raceOf(*c.db, c.code).flight;
    for (auto _ : state) {
        const int rows = results::updateRace(*c.db, c.code, race);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(c.db->scalar(QStringLiteral("select count(*) from coldeta where codigo = ?"),
                                                 {c.code}).toNumber());
}
BENCHMARK(updatePassAndPlacings)->Unit(benchmark::kMillisecond);

// The desk opened and the race's year chosen: races listed, the first (2,000 rows) shown.
void deskOpenOnRace(benchmark::State& state)
{
    copy();
    for (auto _ : state) {
        auto* w = new DatosConcur;
        w->load();
        w->Combo1->setEditText(QString::number(bench::kFirstYear));
        emit w->Combo1->activated(0);
        benchmark::DoNotOptimize(w->ListView1->count());
        w->unload();
        delete w;
    }
}
BENCHMARK(deskOpenOnRace)->Unit(benchmark::kMillisecond);

// The list refill alone (palsoc) on the race shown.
void deskRefill(benchmark::State& state)
{
    copy();
    auto* w = new DatosConcur;
    w->load();
    w->Combo1->setEditText(QString::number(bench::kFirstYear));
    emit w->Combo1->activated(0);
    for (auto _ : state) {
        w->palsoc();
        benchmark::DoNotOptimize(w->ListView1->count());
    }
    state.counters["rows"] = w->ListView1->count();
    w->unload();
    delete w;
}
BENCHMARK(deskRefill)->Unit(benchmark::kMillisecond);

// The desk shown again as the user comes back to it: the year's races, the race shown and its
// 2,000 rows read again, the line selected kept.
void deskShownAgain(benchmark::State& state)
{
    copy();
    auto* w = new DatosConcur;
    w->load();
    w->Combo1->setEditText(QString::number(bench::kFirstYear));
    emit w->Combo1->activated(0);
    w->ListView1->select(w->ListView1->count() / 2);
    for (auto _ : state) {
        ui::testing::noteReturn(w);
        w->showStoreAgain();
        benchmark::DoNotOptimize(w->ListView1->count());
    }
    state.counters["rows"] = w->ListView1->count();
    w->unload();
    delete w;
}
BENCHMARK(deskShownAgain)->Unit(benchmark::kMillisecond);

// A race chosen in the race list (End, Home, a click: one path): its boxes and its 2,000 rows.
void deskRaceChosen(benchmark::State& state)
{
    copy();
    auto* w = new DatosConcur;
    w->load();
    w->Combo1->setEditText(QString::number(bench::kFirstYear));
    emit w->Combo1->activated(0);
    int index = 1;
    for (auto _ : state) {
        index = index == 1 ? w->ListView2->count() : 1;
        w->ListView2->select(index);
        benchmark::DoNotOptimize(w->ListView1->count());
    }
    state.counters["races"] = w->ListView2->count();
    w->unload();
    delete w;
}
BENCHMARK(deskRaceChosen)->Unit(benchmark::kMillisecond);

// The clock import's save of a race's 2,000 arrivals, every ring already in the register:
// into an empty race (a result row for each), or into the race with every ring basketed (each
// row takes its clock time). The race is put back between runs.
void clockImportSave(benchmark::State& state)
{
    const bool basketed = state.range(0) == 1;
    Copy& c = copy();
    const QString target = QStringLiteral("CLK");
    c.db->exec(QStringLiteral("insert into concurso (codigo, suelta, fsuelta, hsuelta, dias, amanecer, atardecer) "
                              "select ?, suelta, fsuelta, hsuelta, dias, amanecer, atardecer from concurso "
                              "where codigo = ?"),
               {target, c.code});
    std::vector<results::ClockRow> rows;
    int n = 0;
    for (const auto& r : c.db->rows(QStringLiteral("select anilla, comprobacion from coldeta where codigo = ? "
                                                   "order by rowid"),
                                    {c.code}))
        rows.push_back({++n, QStringLiteral("ESP"), r[0].toText(), QStringLiteral("MACHO"), QStringLiteral("Azul"),
                        QString(), r[1].toText().isEmpty() ? QStringLiteral("00:00:00") : r[1].toText(),
                        QStringLiteral("123456")});
    const results::DeskRace clock = raceOf(*c.db, target);
    // The day after the release, so that no clock time falls before it.
    const QDate release = clock.race.fsuelta.toDate();
    for (results::ClockRow& r : rows)
        r.dia = vb::Format(release.addDays(1), u"dd/mm/yyyy");
    const auto reset = [&] {
        c.db->exec(QStringLiteral("delete from coldeta where codigo = ?"), {target});
        if (basketed)
            c.db->exec(QStringLiteral("insert into coldeta (codigo, anilla, socio) "
                                      "select ?, anilla, socio from coldeta where codigo = ?"),
                       {target, c.code});
    };
    reset();
    for (auto _ : state) {
        const results::ClockSaved saved = results::grabahoja(*c.db, clock, rows, QStringLiteral("L-1"));
        benchmark::DoNotOptimize(saved.results);
        state.PauseTiming();
        reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(clockImportSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_QT_MAIN()
