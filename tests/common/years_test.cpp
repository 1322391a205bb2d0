/*
 * Tests common::cargaanos, which appends to a combo box the years found in a date field, and
 * returns the last year appended or an empty QString when there is none. The fixture builds a
 * fresh Palomar in a temporary folder. Races are added to concurso, whose fsuelta is walked unless
 * another table and field are named.
 */
#include "common/years.h"
#include "platform/db/recordset.h"
#include "support/program_folder.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Cargaanos : public ::testing::Test {
protected:
    // dir is declared before database because database's initializer uses dir's path, and members
    // are initialized in declaration order.
    QTemporaryDir dir;
    std::shared_ptr<db::Database> database = testsupport::freshPalomar(dir.filePath(QStringLiteral("Palomar.mdb")));
    QComboBox list;

    void addRace(const QString& code, const QDate& release)
    {
        db::Recordset rs = database->openRecordset(QStringLiteral("select * from concurso"));
        rs.addNew();
        rs.set(QStringLiteral("codigo"), code);
        rs.set(QStringLiteral("fsuelta"), release);
        rs.update();
    }
    QStringList entries() const
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.itemText(i);
        return out;
    }
};

TEST_F(Cargaanos, ListsEachYearOnceAscendingWhateverTheCodeOrder)
{
    addRace(QStringLiteral("9"), QDate(2024, 5, 1));
    addRace(QStringLiteral("1"), QDate(2022, 12, 31));
    addRace(QStringLiteral("5"), QDate(2023, 1, 1));
    addRace(QStringLiteral("2"), QDate(2024, 12, 31));
    addRace(QStringLiteral("3"), QDate(2023, 7, 9));
    addRace(QStringLiteral("4"), QDate(2024, 1, 1));
    // A date written by another tool with its time of day still belongs to its year, once.
    database->exec(QStringLiteral("insert into concurso (codigo, fsuelta) values ('7', ?)"),
                   {QStringLiteral("2023-12-31 10:00")});

    list.addItem(QStringLiteral("kept"));
    // Items already in the list stay first. Each year is added once, in ascending order, and the
    // highest, 2024, is returned.
    EXPECT_EQ(common::cargaanos(*database, &list), QStringLiteral("2024"));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("kept"), QStringLiteral("2022"), QStringLiteral("2023"), QStringLiteral("2024")}));
}

TEST_F(Cargaanos, NoRacesAppendNothing)
{
    EXPECT_EQ(common::cargaanos(*database, &list), QString());
    EXPECT_EQ(list.count(), 0);
}

TEST_F(Cargaanos, WalksAnotherDateFieldWhenTold)
{
    db::Recordset rs = database->openRecordset(QStringLiteral("select * from Palomas"));
    for (const QDate& born : {QDate(2019, 3, 1), QDate(2021, 4, 2), QDate(2019, 11, 30)}) {
        rs.addNew();
        rs.set(QStringLiteral("pfechanac"), born);
        rs.update();
    }
    rs.addNew();  // a pigeon without a birth date belongs to no year
    rs.set(QStringLiteral("panilla"), QStringLiteral("20-1"));
    rs.update();
    // The pigeon with no birth date adds no year, and 2019 is listed once although two pigeons
    // were born in it.
    EXPECT_EQ(common::cargaanos(*database, &list, QStringLiteral("Palomas"), QStringLiteral("pfechanac")), QStringLiteral("2021"));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("2019"), QStringLiteral("2021")}));
}

}  // namespace
