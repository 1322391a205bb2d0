/*
 * Checks the register's card rules, the pigeon picker's lists and the card summary. The first
 * tests call the rule functions directly and need no database: how a parent ring is shown, how a
 * typed birth date is completed and checked, the year read from a ring, the stored observations,
 * the leaving date and the distance classes. PickerMarkers checks the filter, parameters and title
 * that each caller name gets. The Summary tests fill the fixture's tables through releasePoint,
 * race, flight, pigeon and add, then read the result of registro::resumen for one pigeon's row.
 */
#include "common/picker.h"
#include "common/race.h"
#include "register/cardrules.h"
#include "register/resumen.h"
#include "register_fixture.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace registertest;
using namespace testsupport;

namespace {

TEST(CardRules, ParentsShowAsNoneWhenMissingOrDashed)
{
    // A list column gets a single blank for a Null, an empty ring or any ring that starts with a
    // dash, while parentBox gives an empty string for the same cases.
    EXPECT_EQ(registro::parentColumn(QString()), QStringLiteral(" "));  // a Null column
    EXPECT_EQ(registro::parentColumn(QStringLiteral("")), QStringLiteral(" "));
    EXPECT_EQ(registro::parentColumn(QStringLiteral("---0")), QStringLiteral(" "));
    EXPECT_EQ(registro::parentColumn(QStringLiteral("05-12")), QStringLiteral("05-12"));
    EXPECT_EQ(registro::parentBox(QStringLiteral("-")), QString());
    EXPECT_EQ(registro::parentBox(db::Value()), QString());
    EXPECT_EQ(registro::parentBox(QStringLiteral("05-12")), QStringLiteral("05-12"));
    // Leading blanks do not hide the dash, so "  -5" still counts as no ancestor.
    EXPECT_EQ(registro::ancestorBox(QStringLiteral("  -5")), QString());
}

TEST(CardRules, BirthDateYearIsCompletedOnlyFromTwoDigits)
{
    // Underscores are the mask's unfilled places. Only a year of exactly two typed digits is
    // widened: 07 and 29 become 2007 and 2029, and 35 becomes 1935. Four digits, or a single
    // digit, are left as typed, and an unfinished day part does not stop the year from being
    // completed.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"12/05/07__", u"12/05/2007"}, {u"12/05/35__", u"12/05/1935"}, {u"12/05/29__", u"12/05/2029"},
        {u"12/05/2007", u"12/05/2007"}, {u"12/05/2___", u"12/05/2___"}, {u"__/__/____", u"__/__/____"},
        {u"1_/05/07__", u"1_/05/2007"},
    };
    for (const auto& [typed, left] : cases)
        EXPECT_EQ(registro::completaAno(QString::fromUtf16(typed)), QString::fromUtf16(left));
}

TEST(CardRules, BirthDateMustBeARealDay)
{
    EXPECT_EQ(registro::birthDate(QStringLiteral("12/05/2007")), QDate(2007, 5, 12));
    // The mask can be complete and still not name a day, as 31 February shows. Any leftover
    // underscore also gives no date.
    EXPECT_FALSE(registro::birthDate(QStringLiteral("31/02/2007")));
    EXPECT_FALSE(registro::birthDate(QStringLiteral("12/0_/2007")));
    EXPECT_FALSE(registro::birthDate(QStringLiteral("__/__/____")));
}

TEST(CardRules, RingYearNeedsTwoLeadingDigits)
{
    EXPECT_EQ(registro::ringYear(QStringLiteral("07-123")), QStringLiteral("2007"));
    EXPECT_EQ(registro::ringYear(QStringLiteral("95-40")), QStringLiteral("1995"));
    EXPECT_EQ(registro::ringYear(QStringLiteral("00-1")), QStringLiteral("2000"));
    // Every one of these has no two digits before the dash, so no year is read. This includes a
    // ring whose digits are not ASCII.
    for (const char* bad : {"", "7", "A7-1", "-0", "7--1", "٠٧-1"})
        EXPECT_FALSE(registro::ringYear(QString::fromUtf8(bad))) << bad;
}

TEST(CardRules, ObservationsAndLeavingDate)
{
    // A Null or all-blank observation is stored as one blank. Any other text is stored trimmed at
    // both ends.
    EXPECT_EQ(registro::storedObservations(QString()), QStringLiteral(" "));
    EXPECT_EQ(registro::storedObservations(QStringLiteral("   ")), QStringLiteral(" "));
    EXPECT_EQ(registro::storedObservations(QStringLiteral("  buena  ")), QStringLiteral("buena"));

    const QDate today(2026, 6, 15);
    // Only the states "Muerta" and "Extraviada" fill in a leaving date, and they fill in the given
    // day as dd/MM/yyyy.
    EXPECT_EQ(registro::leavingDate(QStringLiteral("Muerta"), QString(), today), QStringLiteral("15/06/2026"));
    EXPECT_EQ(registro::leavingDate(QStringLiteral("Extraviada"), QString(), today), QStringLiteral("15/06/2026"));
    // A date already there is the day it left: passing through the box keeps it.
    EXPECT_EQ(registro::leavingDate(QStringLiteral("Muerta"), QStringLiteral("01/03/2025"), today),
              QStringLiteral("01/03/2025"));
    EXPECT_EQ(registro::leavingDate(QStringLiteral("Cedida"), QStringLiteral("01/03/2025"), today), QString());
    // The state is matched case-sensitively: "muerta" gets no date.
    EXPECT_EQ(registro::leavingDate(QStringLiteral("muerta"), QString(), today), QString());
}

TEST(CardRules, DistanceClassesLeaveTheLimitsOut)
{
    // The limits 200000, 300000, 500000 and 700000 metres fall in class 0, which no class counts.
    // Below 200000 is class 1, and each band above a limit is the next class, up to 5 above
    // 700000.
    const std::pair<long long, int> cases[] = {{0, 1},      {199999, 1}, {200000, 0}, {200001, 2},
                                               {299999, 2}, {300000, 0}, {300001, 3}, {500000, 0},
                                               {500001, 4}, {700000, 0}, {700001, 5}};
    for (const auto& [metres, cls] : cases)
        EXPECT_EQ(registro::distanceClass(metres), cls) << metres;
    // Fractions round to whole metres. 199999.5 goes up and 200000.5 goes down, both to 200000,
    // and a Null distance gives 0.
    EXPECT_EQ(common::flightMetres(199999.5), 200000);
    EXPECT_EQ(common::flightMetres(200000.4), 200000);
    EXPECT_EQ(common::flightMetres(200000.5), 200000);
    EXPECT_EQ(common::flightMetres(db::Value()), 0);
    // Metres are shown as kilometres with a decimal comma and a dot between thousands, so 1234567
    // becomes "1.234,567".
    EXPECT_EQ(registro::kmsText(0), QStringLiteral("0,000"));
    EXPECT_EQ(registro::kmsText(1234567), QStringLiteral("1.234,567"));
}

TEST(PickerMarkers, EachCallerGetsItsList)
{
    struct Case {
        QString form, sex;
        QString where;
        db::Params params;
        QString title;
    };
    const QString bySex = QStringLiteral("psexo = ?");
    const QString byState = QStringLiteral("pestado = ?");
    // The first four callers filter by sex, the next two by the state "Disponible", the two named
    // with a pairing filter by sex and also get a title, and "Pedigri" lists everything but still
    // hands the choice back.
    const Case cases[] = {
        {"Palomas1", "Macho", bySex, {"Macho"}, ""},
        {"Palomas1", "Hembra", bySex, {"Hembra"}, ""},
        {"Parejas", "Macho", bySex, {"Macho"}, ""},
        {"Parejas", "Hembra", bySex, {"Hembra"}, ""},
        {"DatosConcur", "", byState, {"Disponible"}, ""},
        {"Encestar", "", byState, {"Disponible"}, ""},
        {"Macho con Hembras", "Macho", bySex, {"Macho"}, "Listado de Palomas Machos"},
        {"Hembra con Machos", "Hembra", bySex, {"Hembra"}, "Listado de Palomas Hembras"},
        {"Pedigri", "", "", {}, ""},
    };
    for (const Case& c : cases) {
        const auto list = common::pickerList(c.form, c.sex);
        ASSERT_TRUE(list) << c.form.toStdString();
        EXPECT_EQ(list->where, c.where) << c.form.toStdString();
        EXPECT_EQ(list->params, c.params) << c.form.toStdString();
        EXPECT_EQ(list->title, c.title);
        EXPECT_TRUE(list->handsBack) << c.form.toStdString();
    }
    // The empty caller lists every pigeon and hands nothing back; an unknown one does neither.
    const auto empty = common::pickerList(QString(), QString());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->where, QString());
    EXPECT_FALSE(empty->handsBack);
    // Caller names are matched case-sensitively, so "palomas1" is an unknown caller.
    EXPECT_FALSE(common::pickerList(QStringLiteral("palomas1"), QStringLiteral("Macho")));
    EXPECT_FALSE(common::pickerList(QStringLiteral("Otra"), QString()));
}

using Summary = RegisterTest;

TEST_F(Summary, FlightsCountByReleasePointDistance)
{
    const std::pair<const char*, double> points[] = {
        {"Uno", 199999}, {"Dos", 200000}, {"Tres", 200001}, {"Cuatro", 700000}, {"Cinco", 700001}};
    int n = 0;
    for (const auto& [name, metres] : points) {
        releasePoint(QString::fromUtf8(name), metres);
        const QString code = QStringLiteral("c%1").arg(++n);
        // The race code is lower case and the flight's code upper case, and the race names its
        // point in upper case. A counted flight therefore shows that both codes and point names
        // are matched ignoring letter case.
        race(code, QString::fromUtf8(name).toUpper());  // the race names its point in other letters
        flight(code.toUpper(), QStringLiteral("24-1"));
    }
    flight(QStringLiteral("nada"), QStringLiteral("24-1"));  // a race that is not stored: 0 metres
    flight(QStringLiteral(" c1 "), QStringLiteral("24-1"));  // names are compared trimmed
    race(QStringLiteral("c7"), QStringLiteral(" Dos "));     // the first race of a code counts
    race(QStringLiteral("c7"), QStringLiteral("Cinco"));
    flight(QStringLiteral("c7"), QStringLiteral("24-1"));
    race(QStringLiteral("c8"), QStringLiteral("Ninguno"));   // a point that is not stored: 0 metres
    flight(QStringLiteral("c8"), QStringLiteral("24-1"));
    pigeon(QStringLiteral("24-1"));
    const registro::Resumen r = registro::resumen(*db, rowOf("24-1"), QStringLiteral("Macho"), {}, {});
    // Nine flights are stored: five through the loop, plus "nada", " c1 ", c7 and c8.
    EXPECT_EQ(r.vuelos, 9);
    // c1 counts twice, once as "C1" and once as " c1 ", and c7 takes 200000 from " Dos ". "nada"
    // and c8 add nothing.
    EXPECT_EQ(r.metros, 199999LL + 200000 + 200001 + 700000 + 700001 + 199999 + 200000);
    // Class 1 holds both c1 flights and the two flights of 0 metres, class 2 holds Tres, and class
    // 5 holds Cinco. Dos, Cuatro and c7 sit exactly on a limit, so no class counts them.
    EXPECT_EQ(r.clases, (std::array<int, 5>{{4, 1, 0, 0, 1}}));
    // The seven counted distances add up to 2400000 metres.
    EXPECT_EQ(registro::kmsText(r.metros), QStringLiteral("2.400,000"));
}

TEST_F(Summary, ChildrenBySexAndAncestorsOnBothSides)
{
    add({.ring = "20-1"});                                      // great-grandparents
    add({.ring = "20-2", .sex = "Hembra"});
    add({.ring = "21-1", .father = "20-1", .mother = "20-2"});  // father's father
    add({.ring = "21-2", .sex = "Hembra", .father = "20-3", .mother = "20-4"});
    add({.ring = "21-3", .father = "20-5", .mother = "-"});
    add({.ring = "21-4", .sex = "Hembra", .father = "20-7", .mother = "20-8"});
    add({.ring = "22-1", .father = "21-1", .mother = "21-2", .colour = "AZUL", .strain = "Janssen"});
    add({.ring = "22-2", .sex = "Hembra", .father = "21-3", .mother = "21-4", .colour = "ROJA"});
    add({.ring = "23-1", .father = "22-1", .mother = "22-2"});
    add({.ring = "23-2", .sex = "MACHO", .father = "22-1", .mother = "22-2"});

    registro::Resumen r = registro::resumen(*db, rowOf("23-1"), QStringLiteral("Macho"),
                                            QStringLiteral("22-1"), QStringLiteral("22-2"));
    // The first four entries are the grandparents: the father's father and mother, then the
    // mother's father and mother. The next eight are their parents, in the same pairs. Entry 9 is
    // empty because 21-3's mother is stored as "-".
    const std::array<QString, 12> expected = {"21-1", "21-2", "21-3", "21-4", "20-1", "20-2",
                                              "20-3", "20-4", "20-5", "",     "20-7", "20-8"};
    EXPECT_EQ(r.ancestros, expected);
    // Strain and colour come from the parents' own cards. 22-2 was added without a strain, so her
    // side gives an empty one.
    EXPECT_EQ(r.estirpePadre, QStringLiteral("Janssen"));
    EXPECT_EQ(r.colorPadre, QStringLiteral("AZUL"));
    EXPECT_EQ(r.colorMadre, QStringLiteral("ROJA"));
    EXPECT_EQ(r.estirpeMadre, QString());
    // Rings are looked up trimmed, on both generations.
    add({.ring = "23-3", .father = " 21-1 ", .mother = "21-2"});
    r = registro::resumen(*db, rowOf("23-3"), QStringLiteral("Macho"), QStringLiteral(" 22-1 "),
                          QStringLiteral("22-2 "));
    EXPECT_EQ(r.ancestros, expected);
    // parentSide gives the parent's ring exactly as stored, blanks included, while the four
    // grandparents after it are still found.
    EXPECT_EQ(registro::parentSide(*db, QStringLiteral("23-3")).ancestros,
              (std::array<QString, 6>{" 21-1 ", "21-2", "20-1", "20-2", "20-3", "20-4"}));

    // 23-1 and 23-2 both name 22-1 as father.
    EXPECT_EQ(registro::resumen(*db, rowOf("22-1"), QStringLiteral("Macho"), {}, {}).hijos, 2);
    // A male is a male however his sex is written: the clock sheet stores "MACHO".
    for (const char* male : {"MACHO", "macho", " Macho "})
        EXPECT_EQ(registro::resumen(*db, rowOf("22-1"), QString::fromUtf8(male), {}, {}).hijos, 2) << male;
    EXPECT_EQ(registro::resumen(*db, rowOf("22-2"), QStringLiteral("Hembra"), {}, {}).hijos, 2);
    // The empty ring has no children, though pigeons stored without a parent carry "" there: no
    // card shown, and a pigeon without a ring.
    add({.ring = "24-1", .father = "", .mother = ""});
    add({.ring = ""});
    // The pigeon with the empty ring is picked by its rowid, because it cannot be found by its
    // ring.
    const common::ShownRow noRing = common::shownNow(*db, common::Listed::Pigeon,
                                                     text("select rowid from palomas where panilla = ''").toLongLong());
    for (const common::ShownRow& row : {common::ShownRow(), noRing})
        for (const char* sex : {"Macho", "Hembra"})
            EXPECT_EQ(registro::resumen(*db, row, QString::fromUtf8(sex), {}, {}).hijos, 0) << row.row << sex;
    // A parent not in the register leaves its whole side empty.
    r = registro::resumen(*db, rowOf("23-1"), QStringLiteral("Macho"), QStringLiteral("99-9"), {});
    // The father is unknown and the mother is passed empty, so all twelve entries come back empty.
    EXPECT_EQ(r.ancestros, (std::array<QString, 12>{}));
}

}  // namespace
