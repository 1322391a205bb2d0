// Every road that gives a ring's two-digit year its century reads it by the same rule: on
// 2 January 2030, "30" and "31" are 2030 and 2031, "32" is still 1932.

#include "exchange/censussheet.h"
#include "exchange/clubimport.h"
#include "exchange/registerbook.h"
#include "exchange/ringcleanup.h"
#include "results/clockimport.h"

#include "census_fixture.h"
#include "platform/sheet/workbook.h"
#include "platform/sys/sys.h"

#include <QFile>
#include <functional>
#include <map>

using namespace censustest;

namespace {

using Years = std::map<QString, QString>;  // ring -> year as the road gives it

// Fixture that adds a way to read back what each road stored in Palomas for the given rings.
class RingYears : public CensusTest {
protected:
    // The year of each ring's pigeon the road added; its birth date must be 1 January of it.
    Years addedYears(const QStringList& rings)
    {
        Years years;
        for (const QString& ring : rings) {
            // Fetches the stored year column and the birth date of the pigeon with that ring.
            const auto row = db->rows(QStringLiteral("select \"paño\", pfechanac from Palomas where panilla = ?"), {ring});
            // A ring the road did not add is left out of the map, so the comparison fails for that
            // road and names the missing ring.
            if (row.empty())
                continue;
            const QString year = row[0][0].toText();
            // When the birth date does not match the stored year, the entry becomes "born <date>",
            // so the failure message shows both values.
            years[ring] = row[0][1].toDate() == QDate(year.toInt(), 1, 1) ? year : "born " + row[0][1].toText();
        }
        return years;
    }
};

TEST_F(RingYears, EveryRoadReadsTheCenturyOnTheClocksDay)
{
    // Every road reads the century against this one fixed clock.
    sys::setClock(QDateTime(QDate(2030, 1, 2), QTime(9, 0)));
    const QStringList rings = {"30-7001", "31-77", "32-12399"};
    const Years expected = {{"30-7001", "2030"}, {"31-77", "2031"}, {"32-12399", "1932"}};

    const struct {
        const char* road;
        std::function<Years()> years;
    } roads[] = {
        {"register book",
         [&] {
             // Adds pigeons that have only a ring, then pairs the i-th book row with the i-th
             // ring. rings.value gives an empty key past the last ring, so any extra book row
             // shows up as an extra entry.
             for (const QString& ring : rings)
                 pigeon({{"panilla", ring}});
             Years years;
             const std::vector<exchange::BookRow> book = exchange::bookRows(*db);
             for (size_t i = 0; i < book.size(); ++i)
                 years[rings.value(qsizetype(i))] = book[i].year;
             return years;
         }},
        {"federation sheet",
         [&] {
             // Census items carry nothing but the ring; the sheet itself is written for the year
             // 2030.
             std::vector<exchange::CensusItem> items;
             for (const QString& ring : rings) {
                 exchange::CensusItem item;
                 item.ring = ring;
                 items.push_back(item);
             }
             const QString output = folder.file("censo.xlsx");
             QString error;
             EXPECT_TRUE(exchange::writeCensusWorkbook(QStringLiteral(TEST_SOURCE_DIR "/../data/templates/Censos.xlsx"),
                                                       output, exchange::CensusLicences::National, {}, items, 2030,
                                                       &error))
                 << error.toStdString();
             Years years;
             auto book = sheet::Workbook::open(output);
             // Reads the year cell for each ring, one row per item starting at row 26 in column 5.
             // A workbook that fails to open leaves the map empty.
             for (int i = 0; book && i < rings.size(); ++i)
                 years[rings[i]] = book->sheet("censo")->text(26 + i, 5);
             return years;
         }},
        {"star clean-up",
         [&] {
             // Result rows whose ring carries a leading '*' are what quitaster is run over; the
             // pigeons it adds are then read back.
             for (const QString& ring : rings)
                 insertRow(*db, QStringLiteral("coldeta"), {{"codigo", "1"}, {"anilla", u'*' + ring}});
             exchange::quitaster(*db);
             return addedYears(rings);
         }},
        {"club file",
         [&] {
             QFile file(QStringLiteral(TEST_SOURCE_DIR "/fixtures/club/largo.Pal"));
             EXPECT_TRUE(file.open(QIODevice::ReadOnly));
             // The loft's three pigeons not registered yet, their rings' years changed.
             QByteArray bytes = file.readAll()
                                    .replace("07-0012345", "30-0007001")
                                    .replace("06/0000077", "31/0000077")
                                    .replace("07-0012399", "32-0012399");
             const exchange::ClubSettings loft{"12345", "67890", 4474000, 440000, false};
             // An empty string means the import reported no error.
             EXPECT_EQ(exchange::importClubFile(*db, bytes, "x.Pal", loft, true), QString());
             return addedYears(rings);
         }},
        {"clock sheet",
         [&] {
             // The race is released on the clock's day with basketing set, and each clock row is
             // numbered from 1.
             results::DeskRace race;
             race.race.codigo = "C1";
             race.race.fsuelta = QDate(2030, 1, 2);
             race.basketing = true;
             std::vector<results::ClockRow> rows;
             for (const QString& ring : rings) {
                 results::ClockRow row;
                 row.numero = int(rows.size()) + 1;
                 row.anilla = ring;
                 row.sexo = "MACHO";
                 row.dia = "02/01/2030";
                 rows.push_back(row);
             }
             results::grabahoja(*db, race, rows, "L-77");
             return addedYears(rings);
         }},
    };
    // Each road starts from empty Palomas and coldeta, so a pigeon added by an earlier road cannot
    // answer for a later one; the road's name goes into the failure message.
    for (const auto& r : roads) {
        db->exec("delete from Palomas");
        db->exec("delete from coldeta");
        EXPECT_EQ(r.years(), expected) << r.road;
    }
}

}  // namespace
