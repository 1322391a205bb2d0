/*
 * Every helper writes through db, which SetUp opens fresh from the program folder. race, result,
 * pigeon and point each build a Row whose key columns come first, append the caller's extra fields
 * after them and hand it to insert. insert writes to db unless another database is passed; sunDays
 * uses that to fill the sun table. text and number read one scalar of a query for the checks.
 */
#pragma once
// A program folder with fresh databases and short ways to put races, results, release points
// and pigeons into it.

#include "common/variables.h"
#include "platform/db/database.h"
#include "support/program_folder.h"
#include "support/rows.h"

#include <QDate>
#include <QFile>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace racestest {

using testsupport::Row;

class RacesTest : public ::testing::Test {
protected:
    void SetUp() override { db = folder.open(); }

    void insert(const QString& table, const Row& row, db::Database* into = nullptr)
    {
        testsupport::insertRow(into ? *into : *db, table, row);
    }
    void race(const QString& code, const QDate& release, const Row& fields = {})
    {
        // The extra fields follow codigo and fsuelta, so a caller only adds the columns it needs.
        // The release date is given as a QDate.
        Row row{{"codigo", code}, {"fsuelta", release}};
        row.insert(row.end(), fields.begin(), fields.end());
        insert("concurso", row);
    }
    void result(const QString& code, const QString& ring, const Row& fields = {})
    {
        Row row{{"codigo", code}, {"anilla", ring}};
        row.insert(row.end(), fields.begin(), fields.end());
        insert("coldeta", row);
    }
    void pigeon(const QString& ring, const QString& state = "Disponible", const Row& fields = {})
    {
        Row row{{"panilla", ring}, {"pestado", state}};
        row.insert(row.end(), fields.begin(), fields.end());
        insert("Palomas", row);
    }
    void point(const QString& name, const Row& fields = {})
    {
        Row row{{"suelta", name}};
        row.insert(row.end(), fields.begin(), fields.end());
        insert("Psuelta", row);
    }
    // The sun table holds only the given days: {day, {sunrise, sunset} of March}.
    void sunDays(const std::vector<std::pair<QString, std::pair<db::Value, db::Value>>>& days)
    {
        // The sun table lives in the database held by common::vars, not in db, so its rows go
        // there through insert's third argument.
        db::Database& sun = *common::vars().dbOrto;
        // All rows are cleared, so a day not given is absent from the table.
        sun.exec("delete from ortoocaso");
        for (const auto& [day, times] : days)
            insert("ortoocaso", {{"diames", day}, {"ort03", times.first}, {"oca03", times.second},
                                 {"ort04", "07:00"}, {"provincia", "Ortevia"}}, &sun);
    }
    QString text(const QString& sql, const db::Params& params = {}) { return db->scalar(sql, params).toText(); }
    // The scalar is truncated to int.
    int number(const QString& sql, const db::Params& params = {}) { return int(db->scalar(sql, params).toNumber()); }

    testsupport::ProgramFolder folder;
    std::shared_ptr<db::Database> db;
};

}  // namespace racestest
