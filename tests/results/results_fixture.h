#pragma once
// A program folder with a fresh register, and short ways to put pigeons, races, release
// points and result rows into it.

#include "common/variables.h"
#include "platform/db/database.h"
#include "support/program_folder.h"
#include "support/rows.h"

#include <QStringList>
#include <string>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace resultstest {

// Fields of a row by name; a field not named stays Null.
using Row = testsupport::Row;

// The rows of a query, each as its fields joined by "|", a Null field as "·".
inline std::vector<std::string> table(db::Database& database, const QString& sql)
{
    std::vector<std::string> out;
    for (const auto& r : database.rows(sql)) {
        QStringList cells;
        for (const db::Value& v : r)
            cells << (v.isNull() ? QStringLiteral("·") : v.toText());
        out.push_back(cells.join(u'|').toStdString());
    }
    return out;
}

class ResultsTest : public ::testing::Test {
protected:
    void SetUp() override { db = folder.open(); }

    void insert(const QString& table, const Row& row) { testsupport::insertRow(*db, table, row); }
    void pigeon(const QString& ring, const QString& sex = QStringLiteral("Macho"),
                const QString& state = QStringLiteral("Disponible"), const QString& country = QStringLiteral("ESP"))
    {
        insert(QStringLiteral("Palomas"), {{"panilla", ring}, {"psexo", sex}, {"pestado", state}, {"pais", country}});
    }
    void result(const QString& code, const QString& ring, const Row& fields = {})
    {
        Row row{{QStringLiteral("codigo"), code}, {QStringLiteral("anilla"), ring}};
        row.insert(row.end(), fields.begin(), fields.end());
        insert(QStringLiteral("coldeta"), row);
    }
    // One field of the result row of a ring in a race.
    db::Value stored(const QString& code, const QString& ring, const QString& field)
    {
        return db->scalar(QStringLiteral("select \"%1\" from coldeta where codigo = ? and anilla = ?").arg(field),
                          {code, ring});
    }
    // The first line of a ring in a race, as the desk lists it: the line a desk command is given on.
    common::ShownRow lineOf(const QString& code, const QString& ring)
    {
        return common::shownNow(*db, common::Listed::RaceLine,
                                qint64(db->scalar(QStringLiteral("select min(rowid) from coldeta where codigo = ? and anilla = ?"),
                                                  {code, ring})
                                           .toNumber()));
    }
    QString state(const QString& ring)
    {
        return db->scalar(QStringLiteral("select pestado from palomas where panilla = ?"), {ring}).toText();
    }

    testsupport::ProgramFolder folder;
    std::shared_ptr<db::Database> db;
};

}  // namespace resultstest
