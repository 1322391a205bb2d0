// A race code names one race by every road. An older loft holds codes with blanks around them,
// and lines whose code differs from its race's in letter case; once opened as the start opens it,
// every road finds, lists, writes and orders a race's lines under the one code, also when it is
// handed the code as typed with blanks, and leaves no code with blanks, no line of a code no race
// has and no second race of a code.

#include "common/pigeons.h"
#include "common/race.h"
#include "exchange/clubimport.h"
#include "pedigree/grid.h"
#include "pedigree/history.h"
#include "platform/sys/sys.h"
#include "races/basketing.h"
#include "races/races.h"
#include "register/updatepass.h"
#include "results/bestpigeon.h"
#include "results/clockimport.h"
#include "results/deskrace.h"
#include "results/racelist.h"
#include "support/program_folder.h"
#include "support/rows.h"
#include "roads.h"
#include "support/found.h"

#include <QFile>

namespace {

using namespace testsupport;

class CodeRoads : public ::testing::Test {
protected:
    void SetUp() override { db = folder.open(); }

    void insert(const char* table, const Row& row) { insertRow(*db, QString::fromLatin1(table), row); }
    QString text(const QString& sql, const db::Params& params = {}) { return db->scalar(sql, params).toText(); }

    // The older loft, then opened as the start opens it. Race 5 is flown on 1 June, race "8 " on
    // the 8th, race "b1" on the 9th (its lines stored "B1" and "b1"), all from a point 300 km
    // away; race "0712 " is the club's of 2007. 25-1 is clocked in race 5 and lost in race 8;
    // 25-2 is clocked in race 8, on a line the desk wrote under the code without blanks; 25-3 is
    // clocked in race b1 on one line and saved not clocked on another.
    void olderLoft()
    {
        for (const char* table : {"Palomas", "coldeta", "concurso", "Psuelta", "informe"})
            db->exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(table)));
        insert("Psuelta", {{"suelta", "Caceres"}, {"distancia", 300000}});
        for (const auto& [code, day] : {std::pair{"5", 1}, std::pair{"8 ", 8}, std::pair{"b1", 9}})
            insert("concurso", {{"codigo", code}, {"suelta", "Caceres"}, {"fsuelta", QDate(2026, 6, day)},
                                {"hsuelta", "07:00"}, {"dias", 1}, {"tipo", "Social"}});
        insert("concurso", {{"codigo", "0712 "}, {"suelta", "Caceres"}, {"fsuelta", QDate(2007, 5, 12)}});
        for (const char* ring : {"25-1", "25-2", "25-3", "07-12345"})
            insert("Palomas", {{"panilla", ring}, {"psexo", "Macho"}, {"pestado", "Disponible"}});
        insert("coldeta", {{"codigo", "5"}, {"anilla", "25-1"}, {"comprobacion", "12:00:00"}, {"dia", "1"},
                           {"desig1", 2}});
        insert("coldeta", {{"codigo", "8 "}, {"anilla", "25-1"}, {"comprobacion", "00:00:00"}, {"desig1", 0}});
        insert("coldeta", {{"codigo", "8"}, {"anilla", "25-2"}, {"comprobacion", "12:30:00"}, {"dia", "1"}});
        insert("coldeta", {{"codigo", "B1"}, {"anilla", "25-3"}, {"comprobacion", "11:00:00"}, {"dia", "1"},
                           {"desig1", 1}});
        insert("coldeta", {{"codigo", "b1"}, {"anilla", "25-3"}, {"comprobacion", ""}});
        insert("coldeta", {{"codigo", "0712 "}, {"anilla", "07-12345"}, {"comprobacion", "10:00:00"}, {"dia", "1"}});
        EXPECT_TRUE(common::trimStoredRings(*db).isEmpty());
    }

    // What no road may leave: a code stored with blanks, a line of a code no race has, two races of
    // one code (found as every road finds a code).
    QStringList faults()
    {
        QStringList found;
        const auto none = [&](const char* what, const QString& sql) {
            for (const auto& row : db->rows(sql))
                found << QString::fromLatin1(what) + u' ' + row[0].toText();
        };
        for (const char* table : {"concurso", "coldeta"})
            none("blanks", QStringLiteral("select codigo from %1 where codigo <> trim(codigo) collate binary").arg(table));
        none("no race", "select codigo from coldeta c where not exists (select 1 from concurso r where r.codigo = c.codigo)");
        none("twice", "select codigo from concurso group by codigo having count(*) > 1");
        return found;
    }

    results::DeskRace race(const QString& code)
    {
        return results::deskRace(*db, foundRace(*db, code), sys::today());
    }
    // The rings the desk lists for a code, in the order of arrival.
    QString listed(const QString& code)
    {
        QStringList rings;
        for (const results::ListRow& row : results::listRows(*db, code, results::ListOrder::Arrival, race(code).flight))
            rings << row.anilla;
        return rings.join(u',');
    }

    ProgramFolder folder;
    std::shared_ptr<db::Database> db;
};

TEST_F(CodeRoads, EveryRoadTakesARaceCodeAsOneCode)
{
    expectRoads({
        {"a race found by its code typed with blanks",
         [&] {
             const auto found = common::findRace(*db, " 8 ");
             return found ? found->codigo.toText() + u'|' + found->suelta.toText() : QStringLiteral("<none>");
         },
         "8|Caceres"},
        {"the update pass: the later race, and a race's lines of either letter case together",
         [&] {
             registro::actualiza(*db, QDate(2026, 6, 15));
             return text("select group_concat(pestado, '|') from (select pestado from Palomas where panilla like "
                         "'25-%' order by rowid)");
         },
         "Extraviada|Disponible|Disponible"},
        {"the desk's list, a line added and a line changed there",
         [&] {
             const QString before = listed(" 8 ");
             results::saveArrival(*db, race("8"), {.anilla = "25-3", .comprobacion = "12:40:00", .dia = "1"});
             const common::ShownRow lost = common::shownNow(
                 *db, common::Listed::RaceLine,
                 qint64(db->scalar("select rowid from coldeta where anilla = '25-1' and codigo = '8'").toNumber()));
             results::saveArrival(*db, race("8"),
                                  {.anilla = "25-1", .comprobacion = "12:50:00", .dia = "1", .storedLine = lost});
             return before + u'|' + listed("8");
         },
         "25-2,25-1|25-2,25-3,25-1"},
        {"a desk line saved into the race as the desk held it before the start",
         [&] {
             common::Race held = foundRace(*db, "8");
             held.codigo = QStringLiteral("8 ");
             results::saveArrival(*db, results::deskRace(*db, held, sys::today()),
                                  {.anilla = "25-3", .comprobacion = "12:40:00", .dia = "1"});
             return listed("8");
         },
         "25-2,25-3,25-1"},
        {"the desk's Ctrl+5",
         [&] {
             results::updateRace(*db, " 8 ", race("8").flight);
             return text("select group_concat(anilla || ':' || desig1, ' ') from coldeta where codigo = '8'");
         },
         "25-1:0 25-2:1"},
        {"the races window's summary and emptying",
         [&] {
             const common::RaceOfRow shown = found(common::raceOfRow(*db, common::listedRace(foundRace(*db, "8"))),
                                                   QStringLiteral("the race of the row of code 8"));
             const races::ResultCounts counts = races::resultCounts(*db, shown.linesCode());
             races::emptyRace(*db, " 8 ");
             return QStringLiteral("%1|%2|%3").arg(counts.rows).arg(counts.arrived).arg(races::resultRowCount(*db, "8"));
         },
         "2|1|0"},
        {"the basketing",
         [&] {
             races::basket(*db, " 8 ", "25-3", "L-1");
             QStringList rings;
             for (const races::BasketRow& row : races::basketRows(*db, " 8 "))
                 rings << row.ring;
             return rings.join(u',') + u'|' + QString::number(int(races::ringBasketed(*db, " 8 ", "25-3")));
         },
         "25-1,25-2,25-3|1"},
        {"the clock sheet",
         [&] {
             results::grabahoja(*db, race("8"), {{1, "ESP", "25-3", "MACHO", "Azul", "08/06/2026", "12:45:00", "1"}}, "L-1");
             return listed("8");
         },
         "25-2,25-3,25-1"},
        {"the club's race file",
         [&] {
             QFile file(QStringLiteral(TEST_SOURCE_DIR "/fixtures/club/largo.Pal"));
             EXPECT_TRUE(file.open(QIODevice::ReadOnly));
             const exchange::ClubSettings loft{"12345", "", 4474000, 440000, false};
             EXPECT_EQ(exchange::importClubFile(*db, file.readAll(), "x.Pal", loft, true), QString());
             return text("select count(*) from concurso where codigo = '0712'") + u'|'
                    + text("select group_concat(comprobacion) from coldeta where anilla = '07-12345'");
         },
         "1|10:15:22"},
        {"the pigeon's flights and the best pigeon",
         [&] {
             QStringList points;
             for (const pedigree::Flight& f : pedigree::flightHistory(*db, "25-1").flights)
                 points << f.code + u' ' + f.point;
             for (const results::BestPigeon& b : results::mejorPaloma(*db, results::Category::Absoluta, "Todo"))
                 if (b.anilla == u"25-1")
                     points << QString::number(b.vuelos);
             return points.join(u',');
         },
         "5 Caceres,8 Caceres,2"},
        {"the season's grid",
         [&] {
             pedigree::llenainf(*db, 2026);
             const pedigree::FlightGrid grid = pedigree::listinf(*db, 2026);
             QStringList rows{grid.codes.join(u',')};
             for (const pedigree::GridRow& r : grid.rows)
                 rows << r.ring + u':' + r.cells.join(u',');
             return rows.join(u' ');
         },
         "5,8,b1 25-1:2,0, 25-2:,, 25-3:,,1"},
    }, [&] { olderLoft(); }, [&] { return faults(); });
}

}  // namespace
