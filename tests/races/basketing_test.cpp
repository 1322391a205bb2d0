#include "races/basketing.h"

#include "races_fixture.h"

namespace {

class Basketing : public racestest::RacesTest {};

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
    insert("config", {{"licencia", " 1234 "}});
    pigeon("05-1234", "Muerta");
    pigeon("05-9");
    pigeon("05-8", "Volando");
    const QString licence = races::licence(*db);
    EXPECT_EQ(licence, "1234");

    races::basket(*db, "7", "05-1234", licence);
    races::basket(*db, "7", "", licence);  // an empty ring stores nothing
    EXPECT_EQ(text("select socio from coldeta where codigo = '7' and anilla = '05-1234'"), "1234");
    EXPECT_EQ(number("select count(*) from coldeta"), 1);
    EXPECT_EQ(text("select pestado from Palomas where panilla = '05-1234'"), "Encestada");

    EXPECT_TRUE(races::ringBasketed(*db, "7", "05-1234"));
    EXPECT_FALSE(races::ringBasketed(*db, "8", "05-1234"));
    EXPECT_FALSE(races::ringBasketed(*db, "7", "05-1234", "05-1234"));

    races::basket(*db, "7", "05-9", licence);
    const qint64 line = number("select rowid from coldeta where anilla = '05-9'");
    races::changeBasketed(*db, "8", line, "05-8", licence);  // another race's line: not written
    EXPECT_EQ(text("select codigo || anilla from coldeta where rowid = ?", {line}), "705-9");
    races::changeBasketed(*db, "7", line, "05-8", licence);
    EXPECT_EQ(number("select count(*) from coldeta where anilla = '05-9'"), 0);
    EXPECT_EQ(text("select codigo || anilla from coldeta where rowid = ?", {line}), "705-8");
    EXPECT_EQ(text("select pestado from Palomas where panilla = '05-8'"), "Encestada");
    EXPECT_EQ(text("select pestado from Palomas where panilla = '05-9'"), "Encestada");

    EXPECT_FALSE(races::unbasket(*db, "8", line));
    EXPECT_TRUE(races::unbasket(*db, "7", line));
    EXPECT_FALSE(races::unbasket(*db, "7", line));
    EXPECT_EQ(text("select pestado from Palomas where panilla = '05-8'"), "Encestada");
    EXPECT_EQ(number("select count(*) from coldeta"), 1);
}

TEST_F(Basketing, AFailedStoreLeavesNothingHalfDone)
{
    pigeon("05-1");
    db->exec("create trigger refuse before update of pestado on Palomas begin select raise(abort, 'no'); end");
    EXPECT_THROW(races::basket(*db, "7", "05-1", ""), db::Error);
    EXPECT_EQ(number("select count(*) from coldeta"), 0);
}

}  // namespace
