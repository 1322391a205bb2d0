#pragma once
// A program folder with a fresh register, and a few lines to put pigeons, races and release
// points into it.

#include "common/variables.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/program_folder.h"

#include <QString>
#include <gtest/gtest.h>

namespace registertest {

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

class RegisterTest : public ::testing::Test {
protected:
    void SetUp() override { db = folder.open(); }

    void add(const Pigeon& p)
    {
        db->exec(QStringLiteral("insert into palomas (panilla, pais, psnombre, psexo, pcolor, pestirpe, pestado, "
                                "ptipo, \"paño\", ppadre, pmadre) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {p.ring, p.country, p.name, p.sex, p.colour, p.strain, p.state, p.type,
                  QString::number(p.ring.left(2).toInt() < 30 ? 2000 + p.ring.left(2).toInt()
                                                              : 1900 + p.ring.left(2).toInt()),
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
        db::Recordset rs = db->openRecordset(QStringLiteral("select * from palomas where panilla = ?"), {ring});
        if (rs.recordCount() == 0)
            return db::Value();
        rs.moveFirst();
        return rs.field(field);
    }
    int count(const QString& where = QStringLiteral("1"))
    {
        return int(db->scalar(QStringLiteral("select count(*) from palomas where ") + where).toNumber());
    }

    testsupport::ProgramFolder folder;
    std::shared_ptr<db::Database> db;
};

}  // namespace registertest
