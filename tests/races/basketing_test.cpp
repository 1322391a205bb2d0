/*
 * Tests the race basketing helpers against the fixture's database, where Palomas holds the pigeons
 * and coldeta the rows basketed for a race. A stored row carries the race code, the ring and the
 * trimmed licence as socio, and marks the pigeon Encestada. A change or removal goes through a
 * common::ShownRow captured from the list, and it acts only while the stored row still matches
 * that captured line. A write refused part-way leaves neither table changed.
 */
#include "races/basketing.h"

#include "races_fixture.h"

namespace {

class Basketing : public racestest::RacesTest {};

// Only race 7's rows are listed, in text order of the ring, so "05-12" comes before "05-3". The
// country shown is the register's (BEL for 05-12, not the row's ESP), and it appears only when the
// row has a country of its own. Ring 99-1 has no pigeon, so it shows neither a country nor a sex.
TEST_F(Basketing, RowsShowTheRegistersSexAndACountryOnlyOnceTheRowHasOne)
{
    pigeon("05-12", "Disponible", {{"pais", "BEL"}, {"psexo", "Macho"}});
    pigeon("05-3", "Disponible", {{"pais", "ESP"}, {"psexo", "Hembra"}});
    result("7", "05-3");
    result("7", "05-12", {{"pais", "ESP"}});
    result("7", "99-1");
    result("8", "05-3");
    const std::vector<races::BasketRow> rows = races::basketRows(*db, "7");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].ring + "|" + rows[0].country + "|" + rows[0].sex, "05-12|BEL|Macho");
    EXPECT_EQ(rows[1].ring + "|" + rows[1].country + "|" + rows[1].sex, "05-3||Hembra");
    EXPECT_EQ(rows[2].ring + "|" + rows[2].country + "|" + rows[2].sex, "99-1||");
}

TEST_F(Basketing, StoreChangeAndDelete)
{
    // The licence is stored with blanks around it; races::licence returns it trimmed.
    insert("config", {{"licencia", " 1234 "}});
    pigeon("05-1234", "Muerta");
    pigeon("05-9");
    pigeon("05-8", "Volando");
    const QString licence = races::licence(*db);
    EXPECT_EQ(licence, "1234");

    // Basketing also sets a dead pigeon's state to Encestada, as the check below shows.
    races::basket(*db, "7", "05-1234", licence);
    races::basket(*db, "7", "", licence);  // an empty ring stores nothing
    EXPECT_EQ(text("select socio from coldeta where codigo = '7' and anilla = '05-1234'"), "1234");
    EXPECT_EQ(number("select count(*) from coldeta"), 1);
    EXPECT_EQ(text("select pestado from Palomas where panilla = '05-1234'"), "Encestada");

    EXPECT_TRUE(races::ringBasketed(*db, "7", "05-1234"));
    EXPECT_FALSE(races::ringBasketed(*db, "8", "05-1234"));
    // With the same ring as the fourth argument, the check reports the ring as not basketed.
    EXPECT_FALSE(races::ringBasketed(*db, "7", "05-1234", "05-1234"));

    races::basket(*db, "7", "05-9", licence);
    const qint64 row = number("select rowid from coldeta where anilla = '05-9'");
    // The captured line's text is code and ring joined by a tab, as the mismatching lines below
    // show.
    const common::ShownRow line = common::shownNow(*db, common::Listed::RaceLine, row);
    // A line listed for another race, or with another ring, is not this one: nothing is written.
    for (const char* other : {"8\t05-9", "7\t05-99"}) {
        EXPECT_FALSE(races::changeBasketed(*db, "7", common::ShownRow(common::Listed::RaceLine, row, other), "05-8", licence));
        EXPECT_FALSE(races::unbasket(*db, common::ShownRow(common::Listed::RaceLine, row, other)));
    }
    EXPECT_EQ(text("select codigo || anilla from coldeta where rowid = ?", {row}), "705-9");
    // The change rewrites the same rowid with the new ring; the ring it replaced keeps Encestada.
    EXPECT_TRUE(races::changeBasketed(*db, "7", line, "05-8", licence));
    EXPECT_EQ(number("select count(*) from coldeta where anilla = '05-9'"), 0);
    EXPECT_EQ(text("select codigo || anilla from coldeta where rowid = ?", {row}), "705-8");
    EXPECT_EQ(text("select pestado from Palomas where panilla = '05-8'"), "Encestada");
    EXPECT_EQ(text("select pestado from Palomas where panilla = '05-9'"), "Encestada");

    // The line as listed before the change holds another ring now.
    EXPECT_FALSE(races::unbasket(*db, line));
    const common::ShownRow changed = common::shownNow(*db, common::Listed::RaceLine, row);
    EXPECT_TRUE(races::unbasket(*db, changed));
    // The row is gone by now, so a second removal finds nothing and returns false.
    EXPECT_FALSE(races::unbasket(*db, changed));
    EXPECT_EQ(text("select pestado from Palomas where panilla = '05-8'"), "Encestada");
    EXPECT_EQ(number("select count(*) from coldeta"), 1);
}

TEST_F(Basketing, AFailedStoreLeavesNothingHalfDone)
{
    pigeon("05-1");
    // The trigger aborts the pigeon's state update; since coldeta stays empty, the row insert and
    // the update succeed or fail together.
    db->exec("create trigger refuse before update of pestado on Palomas begin select raise(abort, 'no'); end");
    EXPECT_THROW(races::basket(*db, "7", "05-1", ""), db::Error);
    EXPECT_EQ(number("select count(*) from coldeta"), 0);
}

}  // namespace
