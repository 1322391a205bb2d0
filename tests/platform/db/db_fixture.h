/*
 * Gives each test a new database file, Palomar.mdb, in its own temporary folder, built by running
 * the schema script data/palomar.sql. Tests then add rows with addPigeon and read them back in
 * cursor order with rings.
 */
#pragma once
// A fresh Palomar database from the real schema in a temporary folder.

#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace db {
// Readable values in failure messages.
inline void PrintTo(const Value& v, std::ostream* os)
{
    // Indexed by int(v.kind()), so these names must stay in the order of the kinds' values.
    static const char* const kinds[] = {"Null", "Text", "Number", "Date", "Bool"};
    *os << kinds[int(v.kind())] << "(" << v.toText().toStdString() << ")";
}
}  // namespace db

inline QString palomarSchema()
{
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/../data/palomar.sql"));
    // ADD_FAILURE rather than ASSERT because this returns a value; the test goes on with whatever
    // readAll gives from the unopened file.
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "schema not found: " << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = makePalomar(path(QStringLiteral("Palomar.mdb")));
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    static std::shared_ptr<db::Database> makePalomar(const QString& file)
    {
        // The true lets open create the file; without it a missing file throws, as the database
        // tests check.
        auto database = db::Database::open(file, true);
        database->exec(palomarSchema());
        return database;
    }

    // With no name, the second column gets a default-constructed Value.
    void addPigeon(const db::Value& ring, const db::Value& name = {})
    {
        m_db->exec(QStringLiteral("insert into Palomas (panilla, psnombre) values (?, ?)"), {ring, name});
    }

    // The rings of a query's rows, in the cursor's order.
    QStringList rings(const QString& sql, const db::Params& params = {})
    {
        QStringList out;
        auto rs = m_db->openRecordset(sql, params);
        for (; !rs.eof(); rs.moveNext())
            out << rs[QStringLiteral("panilla")].toText();
        return out;
    }

    QTemporaryDir m_dir;
    std::shared_ptr<db::Database> m_db;
};
