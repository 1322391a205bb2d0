/*
 * Opens the database shipped in the program folder and checks its layout: the Palomas fields, the
 * ten tables, the config columns and an empty config. It also checks the defaults a new config row
 * gets, and the sunrise and sunset table reached through common::vars().dbOrto.
 */
#include "common/variables.h"
#include "platform/db/recordset.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(ShippedDatabases, PalomarHasTheCurrentLayoutAndNoRows)
{
    testsupport::ProgramFolder folder;
    auto database = folder.open();
    db::Recordset rs = database->openRecordset(QStringLiteral("select * from Palomas order by paño"));
    // paisp must be the field at index 15, the sixteenth of the 18 in Palomas.
    EXPECT_EQ(rs.fieldName(15), QStringLiteral("paisp"));
    EXPECT_EQ(rs.fieldCount(), 18);
    for (const char* table : {"Palomas", "coldeta", "concurso", "Psuelta", "Parejas", "color", "config", "enceste", "informe", "pedigri"})
        EXPECT_TRUE(database->hasTable(QString::fromLatin1(table))) << table;
    EXPECT_EQ(database->columns(QStringLiteral("config")).size(), 33);
    EXPECT_EQ(database->openRecordset(QStringLiteral("select * from config")).recordCount(), 0);
}

TEST(ShippedDatabases, ConfigLinesPerPageDefaultTo66)
{
    testsupport::ProgramFolder folder;
    auto database = folder.open();
    db::Recordset rs = database->openRecordset(QStringLiteral("select * from config"));
    // A config row with only socio set shows the column defaults: salto reads "66" and licencia
    // stays null.
    rs.addNew();
    rs.set(QStringLiteral("socio"), QStringLiteral("X"));
    rs.update();
    EXPECT_EQ(database->scalar(QStringLiteral("select salto from config")).toText(), QStringLiteral("66"));
    EXPECT_TRUE(database->scalar(QStringLiteral("select licencia from config")).isNull());
}

TEST(ShippedDatabases, SunTableHoldsThirtyOneDaysOfMadrid)
{
    testsupport::ProgramFolder folder;
    // The returned database is not kept; the sun table is read through common::vars().dbOrto once
    // open() has run.
    folder.open();
    // val(diames) sorts the day numbers as numbers, so "1" comes first and "31" last, rather than
    // "10" following "1".
    db::Recordset rs = common::vars().dbOrto->openRecordset(QStringLiteral("select * from ortoocaso order by val(diames)"));
    ASSERT_EQ(rs.recordCount(), 31);
    rs.moveFirst();
    EXPECT_EQ(rs.field(QStringLiteral("diames")).toText(), QStringLiteral("1"));
    EXPECT_EQ(rs.field(QStringLiteral("provincia")).toText(), QStringLiteral("MADRID"));
    EXPECT_EQ(rs.field(QStringLiteral("ort01")).toText(), QStringLiteral("08:38"));
    EXPECT_EQ(rs.field(QStringLiteral("oca01")).toText(), QStringLiteral("17:59"));
    ASSERT_TRUE(rs.findFirst(QStringLiteral("diames"), QStringLiteral("="), QStringLiteral("31")));
    EXPECT_EQ(rs.field(QStringLiteral("ort04")).toText(), QString());  // 31 April
    // May's sunrise is an hh:mm time of five characters on day 31.
    EXPECT_EQ(rs.field(QStringLiteral("ort05")).toText().size(), 5);
}

}  // namespace
