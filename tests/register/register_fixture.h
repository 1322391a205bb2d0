#pragma once
// A program folder with a fresh register, and a few lines to put pigeons, races and release
// points into it.

#include "common/variables.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "register/card.h"
#include "register/cardrules.h"
#include "support/old_layout.h"
#include "support/program_folder.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace registertest {

// The register's tests drive windows with the shared kit.
using namespace testsupport;

// Fields of a row by name; a field not named stays Null.
using Row = testsupport::Row;

struct Pigeon {
    QString ring{};
    QString sex = QStringLiteral("Macho");
    QString state = QStringLiteral("Disponible");
    QString type = QStringLiteral("Viajera");
    QString father{};
    QString mother{};
    QString country = QStringLiteral("ESP");
    QString name{};
    QString colour{};
    QString strain{};
};

// Another program holding the loft in a transaction while it lives: "begin exclusive" makes the
// program's reads and writes find the file busy, "begin immediate" its writes only, after a
// wait cut short.
class OtherProgramHolds {
public:
    explicit OtherProgramHolds(db::Database& database, const char* begin = "begin exclusive") : m_database(database)
    {
        sqlite3_busy_timeout(database.handle(), 20);
        EXPECT_EQ(sqlite3_open(QFile::encodeName(database.path()).constData(), &m_holder), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(m_holder, begin, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~OtherProgramHolds()
    {
        sqlite3_exec(m_holder, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(m_holder);
        sqlite3_busy_timeout(m_database.handle(), 2000);
    }
    OtherProgramHolds(const OtherProgramHolds&) = delete;
    OtherProgramHolds& operator=(const OtherProgramHolds&) = delete;

    // What the program says of the file held.
    static constexpr const char* kCause =
        "la Base de Datos Palomar está en uso por otro programa. Cierre ese programa y vuelva a intentarlo.";

private:
    db::Database& m_database;
    sqlite3* m_holder = nullptr;
};

class RegisterTest : public ::testing::Test {
protected:
    void SetUp() override { db = folder.open(); }

    void add(const Pigeon& p)
    {
        db->exec(QStringLiteral("insert into palomas (panilla, pais, psnombre, psexo, pcolor, pestirpe, pestado, "
                                "ptipo, \"paño\", ppadre, pmadre) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {p.ring, p.country, p.name, p.sex, p.colour, p.strain, p.state, p.type,
                  registro::ringYear(p.ring).value_or(QStringLiteral("2000")),
                  p.father, p.mother});
    }
    void releasePoint(const QString& name, const db::Value& metres)
    {
        db->exec(QStringLiteral("insert into psuelta (suelta, distancia) values (?, ?)"), {name, metres});
    }
    void race(const QString& code, const QString& point)
    {
        db->exec(QStringLiteral("insert into concurso (codigo, suelta) values (?, ?)"), {code, point});
    }
    void flight(const QString& code, const QString& ring)
    {
        db->exec(QStringLiteral("insert into coldeta (codigo, anilla) values (?, ?)"), {code, ring});
    }
    // One field of the pigeon with this ring, as stored.
    db::Value stored(const QString& ring, const QString& field)
    {
        db::Recordset rs = registro::pigeonRows(*db, ring);
        if (rs.recordCount() == 0)
            return db::Value();
        rs.moveFirst();
        return rs.field(field);
    }
    // The row of the pigeon every road finds for the ring (common::registerRowSql); -1 for none.
    common::ShownRow rowOf(const QString& ring) { return testsupport::registerRow(*db, ring); }
    int count(const QString& where = QStringLiteral("1"))
    {
        return int(db->scalar(QStringLiteral("select count(*) from palomas where ") + where).toNumber());
    }

    // Any row of any table, with exactly the fields given.
    void insert(const QString& table, const Row& row) { testsupport::insertRow(*db, table, row); }
    // A pigeon with only the fields given, "Disponible" unless a state is given.
    void pigeon(const QString& ring, const Row& fields = {})
    {
        Row row{{QStringLiteral("panilla"), ring}};
        bool hasState = false;
        for (const auto& field : fields)
            hasState = hasState || field.first == u"pestado";
        if (!hasState)
            row.push_back({QStringLiteral("pestado"), QStringLiteral("Disponible")});
        row.insert(row.end(), fields.begin(), fields.end());
        insert(QStringLiteral("Palomas"), row);
    }
    // One result row of a ring in a race.
    void result(const QString& code, const QString& ring, const Row& fields = {})
    {
        Row row{{QStringLiteral("codigo"), code}, {QStringLiteral("anilla"), ring}};
        row.insert(row.end(), fields.begin(), fields.end());
        insert(QStringLiteral("coldeta"), row);
    }
    // The first value a query returns, as text or as a whole number.
    QString text(const QString& sql, const db::Params& params = {}) { return db->scalar(sql, params).toText(); }
    int countRows(const QString& sql, const db::Params& params = {})
    {
        return int(db->scalar(sql, params).toNumber());
    }

    testsupport::ProgramFolder folder;
    std::shared_ptr<db::Database> db;
};

}  // namespace registertest
